#pragma once

/// A process-wide object without data or behaviour. Layouts need no manager: the engine's loader caches them.
class CsbManager {
public:
    static CsbManager* getInstance() {
        static CsbManager instance;
        return &instance;
    }
};
