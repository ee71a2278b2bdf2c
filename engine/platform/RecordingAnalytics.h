/*
 * Appends a record for each Event overload to one list in call order, so a test can check what was
 * sent and through which overload. Calls returns a live reference that later events extend and
 * Clear empties.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// Analytics that only remembers the calls, for tests.
class RecordingAnalytics : public Analytics {
  public:
    // Tells the overloads apart, since an unused field and an argument passed as an empty string
    // look the same in a Call.
    enum class Form { Name, Label, KeyValue, Attributes };
    struct Call {
        Form form = Form::Name;
        std::string name, label, key, value;
        Attributes attributes;
    };

    void Event(const std::string& name) override {
        calls.push_back({Form::Name, name, {}, {}, {}, {}});
    }
    void Event(const std::string& name, const std::string& label) override {
        calls.push_back({Form::Label, name, label, {}, {}, {}});
    }
    void Event(const std::string& name, const std::string& key, const std::string& value) override {
        calls.push_back({Form::KeyValue, name, {}, key, value, {}});
    }
    void Event(const std::string& name, const Attributes& attributes) override {
        calls.push_back({Form::Attributes, name, {}, {}, {}, attributes});
    }

    const std::vector<Call>& Calls() const { return calls; }
    // Counts matches of any form: after "start", "level", "start", Count("start") is 2.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name == name ? 1 : 0;
        return n;
    }
    void Clear() { calls.clear(); }

  private:
    std::vector<Call> calls;
};

}  // namespace engine
