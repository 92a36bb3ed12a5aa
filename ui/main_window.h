#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/file_stamp.h"
#include "core/node_file.h"
#include "core/profile_checks.h"
#include "core/profile_origin.h"
#include "ui/column_chooser.h"
#include "ui/dialog_message_presenter.h"

class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QShowEvent;

namespace quelvar {

class ProfileView;
class StringGridWidget;

// The main window: the node grid on the left, the data file name with its browse button and the
// distance unit at the top right, the results with the calculate and exit buttons below them.
// Every handler runs inside the error report's guard (error_report.h).
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The client area as designed: the outer size of 532 x 167 less a sizeable window's frame and
  // caption bar. Every control lies inside it.
  static constexpr int kClientWidth = 524;
  static constexpr int kClientHeight = 140;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The designed controls keep their designed names; docs/DEVELOPING.md maps each to its handler.
  QLabel* Label1;          // caption above the grid: 汇流河槽纵断面节点数据
  StringGridWidget* jdxh;  // the node grid: 序号, distance X, elevation H; the file's editor
  QLabel* Label6;          // caption of the file name box: 数据文件名：
  QLineEdit* Edit1;        // file name box: loads the file its text names (Edit1Change)
  QPushButton* Button3;    // browse button 浏览查找: picks the file (SpeedButton1Click)
  QLabel* Label5;          // caption of the unit box: 河长的单位
  QComboBox* ComboBox1;    // distance unit box: 公里 or 米 (UnitIsMetres)
  QFrame* Bevel1;          // frame around the results
  QLabel* Label3;          // caption of the results frame: 计算成果
  QLabel* Label4;          // caption of the length box: 河长
  QLineEdit* Edit2;        // length box, read-only: the channel length in km
  QLabel* Label2;          // caption of the slope box: 比降
  QLineEdit* Edit3;        // slope box, read-only: the mean slope in per mille
  QPushButton* Button1;    // calculate button 计算: computes length and slope (Button1Click)
  QPushButton* Button2;    // exit button 退出: closes the window (Button2Click)
  // Beyond the designed area, shown once the window is enlarged: the profile as a drawing.
  ProfileView* ProfileView1;
  // The browse button's file dialog, given the file box's text (it opens in that file's folder): the
  // chosen file's full name, or "" when cancelled. Tests put their own answer here, so no test blocks
  // on the dialog.
  std::function<QString(QWidget* parent, const QString& named)> OpenDialog1;
  // Where the node file of a table chosen or dropped goes, given the suggested path (beside the
  // table, with .txt): the chosen path, or "" when cancelled. Tests answer it here.
  std::function<QString(QWidget* parent, const QString& suggested)> SaveNodeFileDialog1;
  // The program's own message dialog (TBtnBottomDlg::btndlg), for the questions before a save. Tests
  // answer it here.
  std::function<void(const QString& caption, const QString& text, std::int32_t& answer)> btndlg;
  // The question, when the save on closing the window failed, whether to close without saving: true
  // for yes. Tests answer it here.
  std::function<bool(QWidget* parent, const QString& text)> CloseUnsavedDlg;
  // The column chooser, asked when a table's columns cannot be decided: the answer, or nothing when
  // cancelled. Tests answer it here.
  std::function<std::optional<ColumnAnswer>(QWidget* parent, const ColumnQuestion& question)> ColumnChooser1;

  void FormCreate();
  void Edit1Change();
  // Button3's click: the designed handler's name, kept as designed (the browse button was a speed
  // button once), not a control of this window.
  void SpeedButton1Click();
  void Button1Click();
  void Button2Click();
  // A file named on the command line (or by the desktop's open with): opened as a chosen one is,
  // its failure reported.
  void OpenFile(const QString& path);
  void jdxhKeyDown(std::uint16_t& Key, Qt::KeyboardModifiers Shift);
  void jdxhKeyPress(char& Key);
  void jdxhExit();

  // Metres exactly when the unit box's selected item is the second ("米"); a typed text that names
  // no item is no selection, which means kilometres.
  bool UnitIsMetres() const;
  // The path named in the file box, in the system's own encoding.
  std::string FileName() const;
  // Whether the last load stopped part-way: the grid then holds only part of the file.
  bool LoadFailed() const { return loadFailed_; }
  // Whether the result boxes show the result of the profile now loaded: from a calculation until the
  // next load. Otherwise their texts stay, greyed.
  bool ResultsCurrent() const { return resultsCurrent_; }
  // The loaded profile's warnings for the unit now chosen, as the window words them: under the profile
  // view's caption and in the slope box's tooltip, followed by what the import that wrote the file
  // chose (its notices). None blocks anything; the next load replaces them.
  QStringList Warnings() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void ShowLoadedProfile();
  void OpenDroppedFile(const QString& path);
  // A file chosen or dropped: a table is imported, anything else goes into the file box.
  void OpenChosenFile(const QString& path);
  // Asks where the table's node file goes, writes it and loads it (main_window_import.cpp).
  void ImportTable(const QString& table);
  // Puts the path into the file box, which loads it; loads it again when the box names it already.
  void LoadNamedFile(const QString& path);
  void ShowWarnings();
  void SetGridRowCount(int rows);
  void SetResultsCurrent(bool current);
  void NoteRoundedNumbers(const std::vector<NodeTexts>& fileTexts);
  // The side file of the file just loaded: its unit chosen in the unit box, or a warning why not
  // (main_window_origin.cpp). After a save, its rewrite for the saved file, as edited: the failure
  // to write it, for the caller to report once the saved file is loaded again.
  void TakeOrigin();
  std::optional<Failure> KeepOriginAfterSave();
  // What a save came to: written (and loaded again); not written, as the user said (no); or not
  // written, the user going back to the grid (cancel), where the focus then is.
  enum class SaveResult { kSaved, kDeclined, kCancelled };
  SaveResult SaveGrid();
  std::optional<SaveResult> ConfirmReplacement(FileStamp& agreed);
  std::int32_t Ask(const QString& question);
  std::int32_t AskAboutRounding();
  SaveResult BackToTheGrid();
  void InsertRow();
  void DeleteRow();
  void CopyRow(int from, int to);
  void ClearRow(int row);

  // The first number of the loaded file that the grid shows rounded, which a save would write so.
  struct RoundedNumber {
    int row = 0;
    bool elevation = false;
    std::string fileText;   // as the file writes it
    std::string savedText;  // as a save would write it
  };

  DialogMessagePresenter presenter_;
  bool loadFailed_ = false;
  // The last load's warnings: those that hold in either unit, and the unit check's in km [0] and m [1].
  std::vector<ProfileWarning> warnings_;
  QStringList importNotices_;         // of the import that wrote the loaded file
  QStringList pendingImportNotices_;  // an import's, for the load that follows it
  std::array<std::optional<ProfileCheck>, 2> unitWarnings_;
  std::optional<RoundedNumber> rounded_;
  bool resultsCurrent_ = true;
  QPalette resultPalette_;  // the result boxes' own, for current results
  FileStamp loaded_;        // the file as the last load read it, to see before a save whether it changed
  OriginRead origin_;       // the side file beside it, as the last load read it
  bool centred_ = false;
};

// The one main window of the program.
extern TForm1* Form1;

}  // namespace quelvar
