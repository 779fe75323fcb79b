#pragma once

#include <string>
#include <string_view>

namespace engine {
class Button;
struct HttpResponse;
} // namespace engine

namespace KTUtils {

class Util {
public:
    /// Of a player's id at the ranking server.
    static constexpr int kUidLength = 12;

    /// A random text of letters and digits, without those that are easily confused.
    static std::string genarateUID(int length);

    /// Whether the request succeeded with status 200 and a body of at least one byte.
    static bool validateAPIResponse(const engine::HttpResponse& response);

    /// Caches the picture file that a Base64 text holds under `frameName` and gives it to the button for all its
    /// looks. False, and nothing changed, when the text holds no picture.
    static bool createImgFromBase64(engine::Button& button, std::string_view base64, const std::string& frameName);
};

} // namespace KTUtils
