#pragma once

#include <map>
#include <string>

namespace engine {

// The event-analytics sink; every call is fire and forget.
class Analytics {
  public:
    using Attributes = std::map<std::string, std::string>;

    virtual ~Analytics() = default;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const std::string& label) = 0;
    virtual void Event(const std::string& name, const std::string& key,
                       const std::string& value) = 0;
    virtual void Event(const std::string& name, const Attributes& attributes) = 0;
};

}  // namespace engine
