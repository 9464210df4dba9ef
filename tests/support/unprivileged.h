#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace tessaro::test {

// Permission bits mean nothing to root, so a test that checks them runs the
// check as this user ("nobody") when the suite runs as root.
constexpr uid_t kUnprivileged = 65534;

// Runs fn in a forked child that, under root, has first become kUnprivileged,
// and returns the text fn returned there, or "child failed with status N".
std::string run_unprivileged(const std::function<std::string()>& fn);

}  // namespace tessaro::test
