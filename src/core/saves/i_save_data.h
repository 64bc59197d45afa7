#pragma once

namespace greyfen {

/// A component of a scene that can save itself (GameSaver collects them).
class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual void SaveData() = 0;
};

}  // namespace greyfen
