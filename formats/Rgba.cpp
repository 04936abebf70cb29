/*
 * Prints a colour as rgba(255, 0, 0, 255), with channels cast to print as numbers.
 */
#include "formats/Rgba.h"

#include <ostream>

namespace dvfmt {

std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

}  // namespace dvfmt
