#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace quelvar::test {

// An ordinary user for the cases that must not run as the superuser: scripts/test creates
// quelvar-test when it runs as root; nobody serves otherwise. Only root can become another user.
struct OrdinaryUser {
  uid_t uid;
  gid_t gid;
  gid_t sharedGroup;  // a second group the user is in, for files it may write through their group
};

inline std::optional<OrdinaryUser> TestUser() {
  if (geteuid() != 0) return std::nullopt;
  const passwd* user = getpwnam("quelvar-test");
  if (!user) user = getpwnam("nobody");
  if (!user) return std::nullopt;
  const group* users = getgrnam("users");
  return OrdinaryUser{user->pw_uid, user->pw_gid, users ? users->gr_gid : 100};
}

// Runs work in a child process as the user (its own group and the shared one) and returns what
// work returned; "(child failed)" when the child could not become the user or died.
inline std::string AsUser(const OrdinaryUser& user, const std::function<std::string()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "(no pipe)";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const gid_t groups[] = {user.gid, user.sharedGroup};
    if (setgroups(2, groups) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(1);
    const std::string result = work();
    for (std::size_t done = 0; done < result.size();) {
      const ssize_t n = write(pipeEnds[1], result.data() + done, result.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "(child failed)";
}

}  // namespace quelvar::test
