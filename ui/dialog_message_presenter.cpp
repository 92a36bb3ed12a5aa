#include "ui/dialog_message_presenter.h"

#include <cstdint>

#include "ui/dlg.h"
#include "ui/gb2312.h"

namespace quelvar {

void DialogMessagePresenter::ShowMessage(const std::string& caption, const std::string& text) {
  std::int32_t answer = 0;  // a message is only acknowledged
  TBtnBottomDlg::btndlg(FromGb2312(caption), FromGb2312(text), answer);
}

}  // namespace quelvar
