// The writer's rules beyond the fault table: a new file never takes the place of one made meanwhile,
// links are followed as the kernel allows in shared sticky folders, a file's extended attributes and
// ACL stay with it, and a failure says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/file_replacement.h"
#include "tests/core/case_name.h"
#include "tests/core/file_attributes.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/other_user.h"
#include "tests/core/save_faults.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

namespace fs = std::filesystem;
using test::Call;
using test::FailureOf;
using test::ReadBytes;

const std::string kOld = "0  100\r\n1  110\r\n";
const std::string kNew = "    0.0   100.0\r\n    1.50   101.750\r\n";

// Whatever has the name, CreateFileContent leaves it as it is and writes nothing beside it.
TEST(CreateFileContent, LeavesAnythingThatHasTheNameAsItIs) {
  test::TempFolder folder;
  const std::string file = folder.Write("file.txt", kOld);
  fs::create_directory(folder.Path("folder"));
  fs::create_symlink("file.txt", folder.Path("link.txt"));
  fs::create_symlink("missing.txt", folder.Path("dangling.txt"));
  ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0644), 0);
  for (const char* name : {"file.txt", "folder", "link.txt", "dangling.txt", "fifo"}) {
    bool created = true;
    EXPECT_EQ(FailureOf([&] { created = CreateFileContent(folder.Path(name), kNew); }), "no failure") << name;
    EXPECT_FALSE(created) << name;
  }
  EXPECT_EQ(ReadBytes(file), kOld);
  EXPECT_FALSE(fs::exists(folder.Path("missing.txt")));
  EXPECT_EQ(folder.EntryCount(), 5u) << "nothing written beside them";
}

// Something made at the name after the look and before the rename: the rename never replaces it, on a
// file system without the non-replacing rename (EINVAL) either, where the save links the file instead.
TEST(CreateFileContent, NeverReplacesAFileMadeAfterItsLook) {
  for (const bool withoutNoReplace : {false, true}) {
    SCOPED_TRACE(withoutNoReplace ? "through a link" : "through renameat2");
    test::TempFolder folder;
    const std::string path = folder.Path("new.txt");
    const Call last = withoutNoReplace ? Call::kLinkat : Call::kRenameat2;
    test::BeforeCall(last, 1, [&] { folder.Write("new.txt", kOld); });
    test::StartCalls(withoutNoReplace ? test::Fault{Call::kRenameat2, 1, EINVAL}
                                      : test::Fault{Call::kOpen, 0, 0});
    bool created = true;
    const std::string failure = FailureOf([&] { created = CreateFileContent(path, kNew); });
    const std::vector<Call> calls = test::StopCalls();
    EXPECT_EQ(failure, "no failure");
    EXPECT_FALSE(created);
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file left";
    EXPECT_NE(std::find(calls.begin(), calls.end(), last), calls.end());

    fs::remove(path);  // and with nothing there, the link makes the file
    test::StartCalls(withoutNoReplace ? test::Fault{Call::kRenameat2, 1, EINVAL}
                                      : test::Fault{Call::kOpen, 0, 0});
    EXPECT_EQ(FailureOf([&] { EXPECT_TRUE(CreateFileContent(path, kNew)); }), "no failure");
    test::StopCalls();
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(folder.EntryCount(), 1u);
  }
}

// A file made while ReplaceFileContent was creating the name is replaced as the file it is: its mode,
// its links.
TEST(ReplaceFileContent, ReplacesAFileMadeDuringTheSaveAsTheFileItIs) {
  test::TempFolder folder;
  const std::string path = folder.Path("p.txt");
  test::BeforeCall(Call::kRenameat2, 1, [&] {
    folder.Write("p.txt", kOld);
    fs::permissions(path, static_cast<fs::perms>(0640));
    fs::create_hard_link(path, folder.Path("link.txt"));
  });
  test::StartCalls();
  EXPECT_EQ(FailureOf([&] { ReplaceFileContent(path, kNew); }), "no failure");
  test::StopCalls();
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(ReadBytes(folder.Path("link.txt")), kNew) << "the link kept";
  EXPECT_EQ(test::ModeOf(path), 0640u);
  EXPECT_EQ(folder.EntryCount(), 2u);
}

// Who owns what around a link in a folder: the link is followed as the kernel's protected_symlinks
// rule allows (whatever the machine's setting), else the save is refused and nothing changes.
enum class Who { kRoot, kTestUser };
struct LinkCase {
  const char* name;
  mode_t folderMode;
  Who folderOwner;
  Who linkOwner;
  Who saver;
  bool dangling;  // the link's target is missing (and is created where the link is followed)
  bool followed;
  bool toFolder = false;  // the link names the folder the file is saved in: shared/link/p.txt
};

class LinksInSharedFolders : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinksInSharedFolders, AreFollowedOnlyAsTheKernelAllows) {
  const LinkCase& c = GetParam();
  const std::optional<test::OrdinaryUser> user = test::TestUser();
  if (!user) GTEST_SKIP() << "links of another user need the tests to run as root";
  const auto uid = [&](Who who) { return who == Who::kRoot ? 0 : user->uid; };
  test::TempFolder top;
  fs::permissions(top.Path(""), fs::perms::all);
  const std::string shared = top.Path("shared");
  const std::string own = top.Path("own");  // the saver's own private folder, holding the target
  fs::create_directory(shared);
  fs::create_directory(own);
  ASSERT_EQ(chown(shared.c_str(), uid(c.folderOwner), 0), 0);
  ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
  ASSERT_EQ(chown(own.c_str(), uid(c.saver), 0), 0);
  ASSERT_EQ(chmod(own.c_str(), 0700), 0);
  const std::string target = own + "/p.txt";
  if (!c.dangling) {
    top.Write("own/p.txt", kOld);
    ASSERT_EQ(chown(target.c_str(), uid(c.saver), 0), 0);
  }
  const std::string link = shared + "/out.txt";
  fs::create_symlink(c.toFolder ? own : target, link);
  ASSERT_EQ(lchown(link.c_str(), uid(c.linkOwner), 0), 0);

  const std::string saved = c.toFolder ? link + "/p.txt" : link;
  const auto save = [&] { return FailureOf([&] { ReplaceFileContent(saved, kNew); }); };
  const std::string failure = c.saver == Who::kRoot ? save() : test::AsUser(*user, save);
  EXPECT_EQ(failure, c.followed ? "no failure" : "File access denied");
  EXPECT_TRUE(fs::is_symlink(link));
  if (c.followed) {
    EXPECT_EQ(ReadBytes(target), kNew);
  } else if (c.dangling) {
    EXPECT_FALSE(fs::exists(target));
  } else {
    EXPECT_EQ(ReadBytes(target), kOld);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(own), {}), c.dangling && !c.followed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, LinksInSharedFolders,
    ::testing::Values(
        LinkCase{"another_users_link_in_a_shared_folder", 01777, Who::kRoot, Who::kTestUser, Who::kRoot,
                 false, false},
        LinkCase{"another_users_dangling_link_in_a_shared_folder", 01777, Who::kRoot, Who::kTestUser,
                 Who::kRoot, true, false},
        LinkCase{"own_link_in_a_shared_folder", 01777, Who::kRoot, Who::kRoot, Who::kRoot, false, true},
        LinkCase{"own_dangling_link_in_a_shared_folder", 01777, Who::kRoot, Who::kRoot, Who::kRoot, true,
                 true},
        LinkCase{"link_of_the_folders_owner", 01777, Who::kTestUser, Who::kTestUser, Who::kRoot, false, true},
        LinkCase{"the_superusers_link_followed_by_an_ordinary_user", 01777, Who::kRoot, Who::kRoot,
                 Who::kTestUser, false, true},
        LinkCase{"another_users_link_for_an_ordinary_user", 01777, Who::kTestUser, Who::kRoot, Who::kTestUser,
                 false, false},
        LinkCase{"another_users_link_in_a_folder_without_the_sticky_bit", 0777, Who::kRoot, Who::kTestUser,
                 Who::kRoot, false, true},
        LinkCase{"another_users_link_in_a_sticky_folder_only_its_owner_writes", 01755, Who::kRoot,
                 Who::kTestUser, Who::kRoot, false, true},
        LinkCase{"another_users_link_to_a_folder_on_the_way", 01777, Who::kRoot, Who::kTestUser, Who::kRoot,
                 false, false, true},
        LinkCase{"another_users_link_to_a_folder_on_the_way_to_a_new_file", 01777, Who::kRoot, Who::kTestUser,
                 Who::kRoot, true, false, true},
        LinkCase{"own_link_to_a_folder_on_the_way", 01777, Who::kRoot, Who::kRoot, Who::kRoot, false, true,
                 true}),
    test::CaseName());

// A file with an ACL granting one more user and an extended attribute of its own keeps both, byte for
// byte, and its mode (the ACL's mask is its group bits): as the superuser and as its owner.
TEST(ReplaceFileContent, KeepsTheFilesAclAndExtendedAttributes) {
  for (const bool ordinary : {false, true}) {
    SCOPED_TRACE(ordinary ? "as its owner" : "as the superuser");
    const std::optional<test::OrdinaryUser> user = test::TestUser();
    if (ordinary && !user) GTEST_SKIP() << "saving as an ordinary user needs the tests to run as root";
    test::TempFolder folder;
    fs::permissions(folder.Path(""), fs::perms::all);
    const std::string path = folder.Write("p.txt", kOld);
    if (ordinary) {
      ASSERT_EQ(chown(path.c_str(), user->uid, user->gid), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(test::SetAcl(path, "system.posix_acl_access",
                             {{test::kAclUserObject, 6, 0},
                              {test::kAclUser, 6, 65534},
                              {test::kAclGroupObject, 4, 0},
                              {test::kAclMask, 6, 0},
                              {test::kAclOther, 0, 0}}));
    ASSERT_EQ(setxattr(path.c_str(), "user.origin", "survey 2024", 11, 0), 0);
    const test::Attributes before = test::AttributesOf(path);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(test::ModeOf(path), 0660u);
    struct stat old {};
    stat(path.c_str(), &old);

    const auto save = [&] { return FailureOf([&] { ReplaceFileContent(path, kNew); }); };
    EXPECT_EQ(ordinary ? test::AsUser(*user, save) : save(), "no failure");
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(test::AttributesOf(path), before);
    EXPECT_EQ(test::ModeOf(path), 0660u) << "the group gains nothing";
    struct stat now {};
    stat(path.c_str(), &now);
    EXPECT_NE(now.st_ino, old.st_ino) << "renamed into place";
    EXPECT_EQ(folder.EntryCount(), 1u);
  }
}

// A file without an ACL in a folder whose default ACL grants another user: the new file would inherit
// it, and is given none, as the old file had none.
TEST(ReplaceFileContent, GivesNoFolderDefaultAclToAFileWithout) {
  test::TempFolder folder;
  const std::string path = folder.Write("p.txt", kOld);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(test::SetAcl(folder.Path(""), "system.posix_acl_default",
                           {{test::kAclUserObject, 7, 0},
                            {test::kAclUser, 7, 65534},
                            {test::kAclGroupObject, 5, 0},
                            {test::kAclMask, 7, 0},
                            {test::kAclOther, 5, 0}}));
  EXPECT_EQ(FailureOf([&] { ReplaceFileContent(path, kNew); }), "no failure");
  EXPECT_EQ(test::AttributesOf(path), test::Attributes{});
  EXPECT_EQ(test::ModeOf(path), 0640u);
}

// The fixed message of a file failure, and beside it the system's own words for why.
struct ReasonCase {
  const char* name;
  int error;
  const char* message;
  const char* reason;
};

class FileFailureReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(FileFailureReasons, KeepTheMessageAndSayWhy) {
  test::TempFolder folder;
  const std::string path = folder.Path("p.txt");
  test::StartCalls({Call::kWrite, 1, GetParam().error});
  try {
    ReplaceFileContent(path, kNew);
    ADD_FAILURE() << "saved";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), GetParam().message);
    EXPECT_EQ(failure.Reason(), GetParam().reason);
  }
  test::StopCalls();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FileFailureReasons,
    ::testing::Values(ReasonCase{"ENOSPC", ENOSPC, "I/O error 112", "No space left on device"},
                      ReasonCase{"EDQUOT", EDQUOT, "I/O error 112", "Disk quota exceeded"},
                      ReasonCase{"EIO", EIO, "I/O error 1117", "Input/output error"},
                      ReasonCase{"EROFS", EROFS, "File access denied", "Read-only file system"}),
    test::CaseName());

TEST(FileFailure, SaysWhyAFolderIsMissing) {
  try {
    ReplaceFileContent("/no-such-folder-here/p.txt", kNew);
    ADD_FAILURE() << "saved";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid filename");
    EXPECT_EQ(failure.Reason(), "No such file or directory");
  }
}

}  // namespace
}  // namespace quelvar
