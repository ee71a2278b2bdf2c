#pragma once

#include <map>
#include <string>

namespace engine {
class Analytics;
}

namespace tw {

// Thin adapter over the analytics sink: the game's few event shapes, and a switch to drop them.
class AnalyticsService {
  public:
    using Attributes = std::map<std::string, std::string>;

    // Without a sink the platform's analytics is used at each call.
    explicit AnalyticsService(engine::Analytics* sink = nullptr) : sink_(sink) {}

    bool isEnable = true;

    void Init() {}
    void OnBegin(const std::string& level);
    void OnComplete(const std::string& level);
    // The reason stays in the game; the service only hears the level.
    void OnFail(const std::string& level, const std::string& param);
    void OnReward(int change);
    void OnPurchase(int change);
    void LogEvent(const std::string& name, const std::string& param);
    // The event alone when dict is null.
    void LogEvent(const std::string& name, const Attributes* dict);
    void LogEvent(const std::string& name) {
        LogEvent(name, static_cast<const Attributes*>(nullptr));
    }

  private:
    engine::Analytics& Sink() const;
    engine::Analytics* sink_;
};

}  // namespace tw
