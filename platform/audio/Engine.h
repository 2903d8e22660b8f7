#pragma once

#include "audio/InputNode.h"
#include "audio/InputSource.h"

#include <optional>
#include <string>

namespace audio::inline quelvarin_platform {

/// The audio engine: while running, the shared input source feeds the input node (and its tap).
class Engine : public foundation::Object {
    FOUNDATION_OBJECT(Engine)
public:
    static std::shared_ptr<Engine> create();
    ~Engine() override;

    const std::shared_ptr<InputNode>& inputNode() const { return inputNode_; }
    /// Nothing to allocate ahead here; kept so callers read as on the platform.
    void prepare() {}
    /// Starts the input source; the error (no capture device, an unreadable file) when it cannot.
    std::optional<std::string> start();
    void stop();
    bool isRunning() const { return static_cast<bool>(source_); }

protected:
    Engine();

private:
    std::shared_ptr<InputNode> inputNode_;
    std::shared_ptr<InputSource> source_;
};

} // namespace audio::inline quelvarin_platform
