#pragma once

namespace dv {

// The platform half of a screen: this tablet needs nothing beyond the portable screen.
class Screen_pf {
};

}  // namespace dv
