#pragma once

namespace dvfw {

// The base of helpers that follow another character; it does nothing itself.
class FollowMoveHelper {
public:
    virtual ~FollowMoveHelper() = default;

    virtual void Process() {}
};

}  // namespace dvfw
