/*
 * Downloads a picture, checks and decodes it, and puts it on an Image; a failure on the way leaves
 * the image as it was. LoadFlag turns a country code into an address and hands over to
 * LoadPicture, which passes the reply to Decode. The caller's holder owns the sprite and, being
 * taken by reference, must outlive the routine.
 */
#include "ui/FlagLoader.h"

#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "services/APIHelper.h"
#include "services/OnlineSettings.h"

namespace {

// The uint8_t step keeps bytes from 0x80 up from being sign-extended. The caller must make sure at
// + 3 is inside the string.
uint32_t BigEndian(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

} // namespace

std::unique_ptr<engine::Sprite> FlagLoader::Decode(const std::string& bytes, const std::string& name) {
    static const char PNG[] = "\x89PNG\r\n\x1a\n";
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 33 || bytes.compare(0, 8, PNG, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return nullptr;
    // The size is read from the header first, so an oversized picture is refused before it is
    // decoded; the texture's own size is checked again below.
    const uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return nullptr;
    std::shared_ptr<engine::Texture> texture = engine::Texture::LoadImage(bytes, name);
    if (!texture || texture->Width() > MAX_SIDE || texture->Height() > MAX_SIDE) return nullptr;
    return engine::Sprite::Create(std::move(texture));
}

engine::Routine FlagLoader::LoadPicture(std::string url, engine::Ref<engine::Image> image,
                                        std::shared_ptr<engine::Sprite>& holder) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) co_return;
    engine::HttpRequest request;
    request.Url = url;
    request.TimeoutSeconds = OnlineSettings::Current().TimeoutSeconds;
    request.MaxBodyBytes = APIHelper::MAX_FLAG;
    engine::HttpTransfer transfer = engine::HttpClient::Get().Start(std::move(request));
    co_await engine::WaitUntil{[&transfer] { return transfer.Done(); }};
    const engine::HttpResponse& reply = transfer.Response();
    if (!reply.Ok) co_return;
    std::unique_ptr<engine::Sprite> sprite = Decode(reply.Body, url);
    // The image may be gone after the wait, so it is looked up only now.
    engine::Image* target = image.Get();
    if (!sprite || !target) co_return;
    target->SetSprite(sprite.get());
    target->gameObject().SetActive(true);
    // Assigned last, so that holder lets go of the old sprite only after the image points at the
    // new one.
    holder = std::move(sprite);
}

engine::Routine FlagLoader::LoadFlag(std::string country, engine::Ref<engine::Image> image,
                                     std::shared_ptr<engine::Sprite>& holder) {
    co_await engine::NextFrame{};
    // Only a two-letter code ever goes into the address.
    const std::string url = APIHelper::FlagUrl(country);
    if (url.empty()) co_return;
    co_await LoadPicture(url, image, holder);
}
