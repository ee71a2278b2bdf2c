#pragma once

#include <string>

namespace engine {

// A persistent per-user store of text and int values by key. Every write is durable at once, or,
// in a store that writes behind, in the order made and no later than Flush returning.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void Remove(const std::string& key) = 0;
    // The value of any kind as JSON text ("" when absent), to keep a value of the wrong kind.
    virtual std::string RawText(const std::string& key) const = 0;
    // Keeps text outside the store, written once, for someone to look at later: an unreadable
    // record must survive, but must not be rewritten with every save. Returns where it went
    // ("" when it could not be kept); a text already kept under name returns the first copy.
    virtual std::string KeepAside(const std::string& name, const std::string& text) = 0;
    // Waits until every write made so far is durable (nothing to wait for in a store that
    // writes at once).
    virtual void Flush() {}
};

}  // namespace engine
