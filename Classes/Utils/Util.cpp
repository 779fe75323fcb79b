/*
 * Makes random ids, checks server replies and puts Base64 pictures on buttons. The helpers are
 * independent of each other and keep no state here.
 */
#include "Utils/Util.h"

#include <algorithm>

#include "Engine/Graph/Texture.h"
#include "Engine/Widgets/Button.h"
#include "Utils/ApiCenter.h"
#include "Utils/Codec/Base64.h"
#include "Utils/MathUtil.h"

namespace KTUtils {

std::string Util::genarateUID(int length) {
    std::string alphabet = "abcdefghkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string id;
    for (int i = 0; i < length; ++i) {
        // Each character comes from a new shuffle of the full alphabet, so characters can repeat.
        std::ranges::shuffle(alphabet, MathUtil::getMt());
        id += alphabet.front();
    }
    return id;
}

bool Util::validateAPIResponse(const engine::HttpResponse& response) {
    constexpr int kStatusOk = 200;
    // Dumped before the checks, so that failed replies are dumped too.
    ApiCenter::getInstance()->dumpHttpResponse(response);
    return response.succeeded && response.status == kStatusOk && !response.body.empty();
}

bool Util::createImgFromBase64(engine::Button& button, std::string_view base64, const std::string& frameName) {
    auto* texture = engine::Texture::decode(Base64::decode(base64).value_or(""));
    // Leaves before the cache or the button is touched.
    if (!texture) return false;

    engine::Texture::addToCache(frameName, *texture);
    button.setTexture(texture);
    return true;
}

} // namespace KTUtils
