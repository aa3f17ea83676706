// The host's services the engine needs: time, log, mouse cursor and clipboard.
#pragma once

#include <string>

namespace docengine {

enum class LogType { Error, Warning, Info, Debug };

class SystemInterface {
public:
    virtual ~SystemInterface() = default;
    // Seconds since some fixed point; drives smooth scrolling and caret blinking.
    virtual double GetElapsedTime();
    // One line of the engine's log. The default logs "ui <type>: <message>" under the frontend's tag.
    virtual void LogMessage(LogType type, const std::string& message);
    virtual void SetMouseCursor(const std::string& /*cursor_name*/) {}
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    virtual void GetClipboardText(std::string& text) { text = clipboard_; }

private:
    std::string clipboard_;
};

// The process-wide system interface (a default one until the host sets its own; not owned).
void SetSystemInterface(SystemInterface* system);
SystemInterface& GetSystemInterface();

// Writes one line to the engine's log.
void Log(LogType type, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace docengine
