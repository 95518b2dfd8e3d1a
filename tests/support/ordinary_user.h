// Lets a test see file permissions as a player does, even when the tests run as the superuser.
#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace test_support {

// While alive, the process acts as the unprivileged user "nobody" when it started as root, so
// a read-only file really refuses writes. Files made meanwhile must lie in a world-writable place.
class OrdinaryUser {
 public:
  OrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      ok_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
  }
  ~OrdinaryUser() {
    if (wasRoot_) {
      // Back to the superuser; the saved set-user-ID makes this possible.
      [[maybe_unused]] const int uid = ::seteuid(0);
      [[maybe_unused]] const int gid = ::setegid(0);
    }
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  // False when root could not give up its rights: the permission test cannot be made then.
  bool ok() const { return ok_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool wasRoot_;
  bool ok_ = true;
};

}  // namespace test_support
