#pragma once

#include <memory>

namespace engine {

// Base of everything a handle can point at: carries the token that tells handles it is alive.
class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<char>& LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

}  // namespace engine
