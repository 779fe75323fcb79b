#pragma once

#include <functional>
#include <string>

namespace Norra2dExt {

/// Sharing, which the activity carries out. A call that it cannot take does nothing.
class ShareNativeBridge {
public:
    using ResultCallback = std::function<void(bool succeeded, const std::string& text)>;

    static void shareFacebookRun(const std::string& text, const std::string& imagePath);
    static void shareTwitterRun(const std::string& text, const std::string& imagePath);
    static void shareLineRun(const std::string& text, const std::string& imagePath);
    static void shareInstagramRun(const std::string& imagePath);
    static void saveImageToPhotos(const std::string& imagePath);

    /// Shares at once; the callback is never run.
    static void shareTwitter(const std::string& text, const std::string& imagePath, const ResultCallback& callback);
    /// These two share nothing: they report success at once, and the caller goes on to ask.
    static void shareLine(const std::string& text, const std::string& imagePath, const ResultCallback& callback);
    static void shareInstagram(const std::string& imagePath, const ResultCallback& callback);

    /// Replaces the callback that the next finished share runs, once.
    static void setCallFunc(std::function<void()> callback);
    /// The activity's report of a finished share. Runs the callback on the calling thread.
    static void cbShare();

private:
    static inline std::function<void()> _func;
};

} // namespace Norra2dExt
