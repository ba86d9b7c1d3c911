#include "data/Range.h"

#include <algorithm>

namespace Tovenik {

int Range::skipTop() const { return std::max(top - 1, 0); }

int Range::skipLeft() const { return std::max(left - 1, 0); }

bool Range::isDefined() const { return left != 0 || right != 0 || top != 0 || bottom != 0; }

}  // namespace Tovenik
