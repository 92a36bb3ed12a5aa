// Saves with a failure injected at every step, as the superuser and as an ordinary user: a save
// either puts the new content in place with the file's owner, group, mode, links, attributes and ACL,
// or fails, is reported, and leaves the old file byte for byte and nothing beside it. Only two
// failures come after the new content is in place, and are reported as such: the folder's fsync
// after the rename, and the removal of a write in place's copy (which stays, named).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/file_replacement.h"
#include "tests/core/file_attributes.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/other_user.h"
#include "tests/core/save_faults.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

namespace fs = std::filesystem;
using test::Call;
using test::Fault;

const std::string kOld = "0  100\r\n1  110\r\n2  120\r\n3  130\r\n4  140\r\n";
const std::string kNew = "    0.0   100.0\r\n    1.50   101.750\r\n";

// Who saves: the superuser, or an ordinary user (through a child process when the tests run as root).
struct Saver {
  bool ordinary;
  std::optional<test::OrdinaryUser> user;  // set when an ordinary saver needs a child process
  uid_t uid() const { return user ? user->uid : geteuid(); }
  gid_t gid() const { return user ? user->gid : getegid(); }
};

struct SaveRun {
  std::string failure;
  std::vector<Call> calls;
};

// The save's failure (or "no failure") and the calls it made.
SaveRun Save(const Saver& saver, const std::string& path, const Fault& fault) {
  const auto work = [&] {
    test::StartCalls(fault);
    std::string result = test::FailureOf([&] { ReplaceFileContent(path, kNew); }) + '\n';
    for (const Call call : test::StopCalls()) result += static_cast<char>('a' + static_cast<int>(call));
    return result;
  };
  const std::string raw = saver.user ? test::AsUser(*saver.user, work) : work();
  const std::size_t split = raw.rfind('\n');
  if (split == std::string::npos) return {raw, {}};
  SaveRun run{raw.substr(0, split), {}};
  for (std::size_t i = split + 1; i < raw.size(); ++i) run.calls.push_back(static_cast<Call>(raw[i] - 'a'));
  return run;
}

struct Identity {
  uid_t uid;
  gid_t gid;
  mode_t mode;
  ino_t inode;
  nlink_t links;
  test::Attributes attributes;  // the ACL among them
};

std::optional<Identity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return Identity{status.st_uid, status.st_gid,   status.st_mode & 07777,
                  status.st_ino, status.st_nlink, test::AttributesOf(path)};
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Makes the case's folder and file (as the test process: root can give them any owner) and returns
// the path to save.
using Setup = std::function<std::string(const std::string& folder, const Saver& saver)>;

struct IdentityCase {
  const char* name;
  bool needsRoot;  // the setup gives files to other users or groups
  Setup setup;
  bool inPlace;        // for an ordinary saver
  bool inPlaceAsRoot;  // the superuser can give a file any owner and write any folder
};

void PrintTo(const IdentityCase& c, std::ostream* out) { *out << c.name; }

void Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  ASSERT_EQ(chown(path.c_str(), uid, gid), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

std::string MakeFile(const std::string& folder, uid_t uid, gid_t gid, mode_t mode) {
  const std::string path = folder + "/p.txt";
  std::ofstream(path, std::ios::binary) << kOld;
  Own(path, uid, gid, mode);
  return path;
}

constexpr gid_t kForeignGroup = 4242;  // in no test user's groups

const IdentityCase kCases[] = {
    {"own_file", false,
     [](const std::string& d, const Saver& s) { return MakeFile(d, s.uid(), s.gid(), 0640); }, false, false},
    {"set_user_and_group_id_bits", false,
     [](const std::string& d, const Saver& s) { return MakeFile(d, s.uid(), s.gid(), 06750); }, false, false},
    {"hard_link", false,
     [](const std::string& d, const Saver& s) {
       const std::string path = MakeFile(d, s.uid(), s.gid(), 0644);
       fs::create_hard_link(path, d + "/link.txt");
       return path;
     },
     true, true},
    {"folder_not_writable", false,
     [](const std::string& d, const Saver& s) {
       const std::string path = MakeFile(d, s.uid(), s.gid(), 0644);
       Own(d, s.uid(), s.gid(), 0555);
       return path;
     },
     true, false},
    {"written_through_its_group", true,
     [](const std::string& d, const Saver& s) {
       const uid_t other = s.ordinary ? 0 : test::TestUser()->uid;
       return MakeFile(d, other, test::TestUser()->sharedGroup, 0664);
     },
     true, false},
    {"acl_and_extended_attribute", false,
     [](const std::string& d, const Saver& s) {
       const std::string path = MakeFile(d, s.uid(), s.gid(), 0640);
       test::SetAcl(path, "system.posix_acl_access",
                    {{test::kAclUserObject, 6, 0},
                     {test::kAclUser, 6, 65534},
                     {test::kAclGroupObject, 4, 0},
                     {test::kAclMask, 6, 0},
                     {test::kAclOther, 0, 0}});
       setxattr(path.c_str(), "user.origin", "survey 2024", 11, 0);
       return path;
     },
     false, false},
    {"group_the_owner_is_not_in", true,
     [](const std::string& d, const Saver& s) { return MakeFile(d, s.uid(), kForeignGroup, 0664); }, true,
     false},
};

// Every save of the case: one without a fault, then one with each call it makes failing in turn.
class SaveUnderFaults : public ::testing::TestWithParam<std::tuple<IdentityCase, bool>> {
 protected:
  void SetUp() override {
    const auto& [c, ordinary] = GetParam();
    saver_.ordinary = ordinary;
    if (geteuid() == 0) {
      if (ordinary) {
        saver_.user = test::TestUser();
        if (!saver_.user)
          GTEST_SKIP() << "running as root, but no ordinary user (quelvar-test, nobody) to save as";
      }
    } else if (!ordinary) {
      GTEST_SKIP() << "the superuser's saves need the tests to run as root";
    } else if (c.needsRoot) {
      GTEST_SKIP() << "giving the file to another user or group needs the tests to run as root";
    }
    fs::permissions(folder_.Path(""), fs::perms::all);  // an ordinary user reaches its own folders in it
  }

  // A fresh folder for one save, owned by the saver.
  std::string Fresh() {
    const std::string d = folder_.Path("run-" + std::to_string(runs_++));
    fs::create_directory(d);
    if (geteuid() == 0) Own(d, saver_.uid(), saver_.gid(), 0777);
    return d;
  }

  void TearDown() override {  // folders an ordinary user made read-only go away with the rest
    for (int run = 0; run < runs_; ++run) chmod(folder_.Path("run-" + std::to_string(run)).c_str(), 0777);
  }

  test::TempFolder folder_;
  int faults_ = 0;
  Saver saver_{};
  int runs_ = 0;
};

// The errors each call is failed with: the second ones lead a save to write in place instead, or (for
// renameat2) to a file system without renaming that never replaces.
std::vector<int> ErrorsFor(Call call) {
  switch (call) {
    case Call::kOpenat:
      return {ENOSPC, EACCES};
    case Call::kFchown:
    case Call::kFchmod:
    case Call::kFsetxattr:
    case Call::kFremovexattr:
      return {EIO, EPERM};
    case Call::kRenameat2:
      return {EIO, EINVAL};
    case Call::kWrite:
    case Call::kPwrite:
      return {ENOSPC};
    default:
      return {EIO};
  }
}

// Whether the nth `call` of the save is the folder's fsync, after its rename put the new content in
// place (the closes of descriptors only read from fail harmlessly then).
bool AfterTheRename(const std::vector<Call>& calls, Call call, int nth) {
  if (call != Call::kFsync) return false;
  bool renamed = false;
  for (const Call made : calls) {
    if (made == call && --nth == 0) return renamed;
    renamed = renamed || made == Call::kRenameat || made == Call::kRenameat2;
  }
  return false;
}

constexpr const char* kCopyLeft =
    "The file is saved, but the copy of its old contents could not be removed (";

TEST_P(SaveUnderFaults, ReplacesTheFileWholeOrLeavesItAsItWas) {
  const IdentityCase& c = std::get<0>(GetParam());
  const bool inPlace = saver_.ordinary ? c.inPlace : c.inPlaceAsRoot;

  std::string d = Fresh();
  std::string path = c.setup(d, saver_);
  const Identity before = *IdentityOf(path);
  const std::set<std::string> entries = Entries(d);
  const SaveRun clean = Save(saver_, path, {Call::kOpen, 0, 0});
  ASSERT_EQ(clean.failure, "no failure");
  EXPECT_EQ(test::ReadBytes(path), kNew);
  const Identity after = *IdentityOf(path);
  EXPECT_EQ(after.uid, before.uid);
  EXPECT_EQ(after.gid, before.gid);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_EQ(after.links, before.links);
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(after.inode == before.inode, inPlace) << "written in place";
  if (before.links > 1) {
    EXPECT_EQ(test::ReadBytes(d + "/link.txt"), kNew);
  }
  EXPECT_EQ(Entries(d), entries);

  std::map<Call, int> seen;
  for (const Call call : clean.calls) {
    const int nth = ++seen[call];
    for (const int error : ErrorsFor(call)) {
      SCOPED_TRACE(std::string(test::NameOf(call)) + " #" + std::to_string(nth) + " fails with errno " +
                   std::to_string(error));
      d = Fresh();
      path = c.setup(d, saver_);
      const Identity old = *IdentityOf(path);
      const SaveRun run = Save(saver_, path, {call, nth, error});
      ++faults_;
      const Identity now = *IdentityOf(path);
      EXPECT_EQ(now.uid, old.uid);
      EXPECT_EQ(now.gid, old.gid);
      EXPECT_EQ(now.mode, old.mode);
      EXPECT_EQ(now.links, old.links);
      EXPECT_EQ(now.attributes, old.attributes);
      if (call == Call::kUnlinkat) {  // a failing removal leaves its file behind, and is reported
        ASSERT_NE(run.failure, "no failure");
        EXPECT_EQ(Entries(d).size(), entries.size() + 1);
        if (run.failure.substr(0, std::string(kCopyLeft).size()) == kCopyLeft) {  // after a write in place
          const std::string copy = run.failure.substr(run.failure.find("): ") + 3);
          EXPECT_TRUE(Entries(d).count(fs::path(copy).filename().string()));
          EXPECT_EQ(test::ReadBytes(copy), kOld);
          EXPECT_EQ(test::ReadBytes(path), kNew);
        } else {  // a temporary file made before the save turned to writing in place
          EXPECT_EQ(run.failure, "I/O error 1117");
          EXPECT_EQ(test::ReadBytes(path), kOld);
        }
        continue;
      }
      EXPECT_EQ(Entries(d), entries) << "nothing left behind";
      if (AfterTheRename(clean.calls, call, nth)) {  // the folder's fsync: in place, but not surely on disk
        EXPECT_EQ(run.failure, "I/O error 1117");
        EXPECT_EQ(test::ReadBytes(path), kNew);
      } else if (run.failure ==
                 "no failure") {  // a step that is only tried, or one a write in place replaces
        EXPECT_EQ(test::ReadBytes(path), kNew);
      } else {
        EXPECT_EQ(test::ReadBytes(path), kOld);
        EXPECT_EQ(now.inode, old.inode);
        EXPECT_EQ(run.failure.find("could not be written back"), std::string::npos) << run.failure;
      }
    }
  }
  RecordProperty("faults", faults_);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveUnderFaults,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).name) +
                                  (std::get<1>(testInfo.param) ? "_as_an_ordinary_user" : "_as_root");
                         });

class SaveFaults : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

// A new file either appears whole or not at all, through either entry, and also on a file system
// that can neither rename without replacing (renameat2 fails with EINVAL) nor link (EPERM), where it
// is made under its own name. Only a failing fsync of the folder, once the file has its name, leaves
// it in place, reported.
TEST_F(SaveFaults, CreatesANewFileWholeOrNotAtAll) {
  struct Way {
    const char* name;
    bool createOnly;
    std::vector<Fault> fileSystem;  // the faults that stand for what the file system lacks
  };
  const Way ways[] = {{"ReplaceFileContent", false, {}},
                      {"CreateFileContent", true, {}},
                      {"CreateFileContent without renameat2's flag or links",
                       true,
                       {{Call::kRenameat2, 1, EINVAL}, {Call::kLinkat, 1, EPERM}}}};
  const std::string path = folder_.Path("new.txt");
  const mode_t mask = umask(022);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const auto save = [&](std::vector<Fault> faults) {
      test::StartCalls(std::move(faults));
      const std::string failure = test::FailureOf([&] {
        if (way.createOnly) {
          EXPECT_TRUE(CreateFileContent(path, kNew));
        } else {
          ReplaceFileContent(path, kNew);
        }
      });
      return std::make_pair(failure, test::StopCalls());
    };
    fs::remove(path);
    const auto [clean, calls] = save(way.fileSystem);
    EXPECT_EQ(clean, "no failure");
    EXPECT_EQ(test::ReadBytes(path), kNew);
    EXPECT_EQ(test::ModeOf(path), 0644u);
    const int fsyncs = static_cast<int>(std::count(calls.begin(), calls.end(), Call::kFsync));
    std::map<Call, int> seen;
    for (const Call call : calls) {
      const int nth = ++seen[call];
      for (const int error : ErrorsFor(call)) {
        SCOPED_TRACE(std::string(test::NameOf(call)) + " #" + std::to_string(nth) + " fails with errno " +
                     std::to_string(error));
        fs::remove(path);
        std::vector<Fault> faults = way.fileSystem;
        faults.insert(faults.begin(), Fault{call, nth, error});
        const std::string failure = save(faults).first;
        if (call == Call::kUnlinkat) {  // a failing removal leaves its file behind, and is reported
          EXPECT_EQ(failure, "I/O error 1117");
          EXPECT_EQ(folder_.EntryCount(), 1u);
          for (const auto& entry : fs::directory_iterator(folder_.Path(""))) fs::remove(entry.path());
          continue;
        }
        if (failure == "no failure" || (call == Call::kFsync && nth == fsyncs)) {  // the folder's fsync
          EXPECT_EQ(test::ReadBytes(path), kNew);
          EXPECT_EQ(test::ModeOf(path), 0644u);
        } else {
          EXPECT_EQ(failure, test::FailureOf([&] { throw FileFailure(error, path); }));
          EXPECT_FALSE(fs::exists(path));
        }
        EXPECT_EQ(folder_.EntryCount(), fs::exists(path) ? 1u : 0u) << "nothing left behind";
      }
    }
  }
  umask(mask);
}

// When even the old bytes cannot be written back, the copy made beforehand stays, and the message
// says where.
TEST_F(SaveFaults, KeepsTheCopyWhenTheOldBytesCannotBeWrittenBack) {
  const std::string path = folder_.Write("p.txt", kOld);
  fs::create_hard_link(path, folder_.Path("link.txt"));  // written in place
  test::StartCalls({Call::kPwrite, 1, ENOSPC, true});
  std::string failure = "no failure";
  try {
    ReplaceFileContent(path, kNew);
  } catch (const Failure& thrown) {
    failure = thrown.what();
    EXPECT_EQ(thrown.Reason(), "No space left on device");
  }
  test::StopCalls();
  const std::string start = "I/O error 112. The old contents could not be written back; they are kept in ";
  ASSERT_EQ(failure.substr(0, start.size()), start);
  EXPECT_EQ(test::ReadBytes(failure.substr(start.size())), kOld);
  EXPECT_EQ(folder_.EntryCount(), 3u);
}

}  // namespace
}  // namespace quelvar
