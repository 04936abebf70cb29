#pragma once

#include "tests/support/GLFixture.h"

namespace dvtest {

// GoogleTest fixture for code that draws through the screen manager: the GL fixture's checks,
// then dv::ScreenManager created for the test (its display is the current context) and
// destroyed after it. Reads come from the screen manager's display.
class ScreenFixture : public GLFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    Frame Capture() const;
};

}  // namespace dvtest
