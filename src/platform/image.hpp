#pragma once
// A picture of the user interface: the canvas kit's image (ui_graphic.hpp), under the short name the
// interface animations use for their targets.
#include "platform/ui_graphic.hpp"

namespace hb {

using Image = UIImage;

}  // namespace hb
