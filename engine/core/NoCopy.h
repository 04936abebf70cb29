#pragma once

namespace dv {

// Base of the classes that own resources or identity: they are never copied.
class NoCopy {
public:
    NoCopy() = default;
    virtual ~NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

}  // namespace dv
