// The icon the window shows in title bars and task switchers.
#pragma once

#include <QIcon>
#include <array>

namespace view {

// Every size the icon is drawn at, from the title bar's to the largest task switcher's.
inline constexpr std::array<int, 6> kWindowIconSizes{16, 32, 48, 64, 128, 256};

// The crowned ball at every size of kWindowIconSizes, each the picture drawn at that size, so that
// no desktop has to scale one up.
QIcon WindowIcon();

}  // namespace view
