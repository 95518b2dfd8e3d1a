// The icon the window shows in title bars and task switchers.
#pragma once

#include <QIcon>

#include "view/art_layout.h"

namespace view {

inline constexpr const auto& kWindowIconSizes = art::kWindowIconSizes;

// The crowned ball at every size of kWindowIconSizes, each the picture drawn at that size, so that
// no desktop has to scale one up.
QIcon WindowIcon();

}  // namespace view
