// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/house_ads_sdk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/services/house_promotion_texts.h"
#include "engine/services/picture_supply.h"
#include "engine/core/widgets.h"

namespace engine {

namespace {

constexpr const char* kAdapterName = "HousePromotionsAdapter";
constexpr float kBannerHeightShare = 90.0f / 1920.0f;
// The banner's picture is drawn 960 x 150; the strip around it is a deep blue close to
// the picture's own.
constexpr const char* kBannerPicture = "banner_promo";
constexpr float kBannerPictureAspect = 960.0f / 150.0f;
constexpr Color kBannerGround{0.09f, 0.13f, 0.30f, 1};
// The full-screen promotions' button, drawn over their picture's corner.
constexpr const char* kCloseButtonPicture = "close_button";

AdError LoadError(const std::string& unitId) {
    if (unitId.empty()) return {1, "Invalid ad unit id."};
    return {3, "No fill."};
}

// Where "interstitial_promo" draws its button, on the full canvas (the picture's
// 340 x 90 button at 900..1240, 600..690 of its 1280 x 720, times 1.5, from the
// centre): in the corner, clear of the score card's buttons under the ad.
constexpr Vec2 kOpenButtonAt{645, -427};
constexpr Vec2 kOpenButtonSize{510, 135};

// A full-canvas element with a promotion picture and a close button at the top right.
Element& MakeFullScreen(Element& stage, const std::string& name, const char* sprite) {
    Element& e = stage.CreateChild(name);
    e.SetAnchors({0, 0}, {1, 1});
    e.SetSizeDelta({0, 0});
    e.AddComponent<Image>(SpriteAsset{sprite});
    e.AddComponent<Button>();
    AddPromotionTexts(e, sprite, kCanvasHeight);
    Element& close = e.CreateChild("CloseButton");
    close.SetAnchors({1, 1}, {1, 1});
    close.SetPivot({1, 1});
    close.SetAnchoredPosition({-24, -24});
    close.SetSize({96, 96});
    close.AddComponent<Image>(SpriteAsset{kCloseButtonPicture});
    close.AddComponent<Button>();
    return e;
}

class HouseBannerView final : public BannerView {
public:
    HouseBannerView(HouseAdsSdk& sdk, std::string unitId, AdSize size, AdPosition position, int serial)
        : sdk_(sdk), unitId_(std::move(unitId)), size_(size), position_(position), serial_(serial) {}
    ~HouseBannerView() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        if (destroyed_) return;
        HouseAdsSdk::Outcome outcome = sdk_.NextLoad(AdFormat::Banner, unitId_);
        std::weak_ptr<int> alive = token_;
        Tweens().Delay(sdk_.Stage(), outcome.delay, [this, alive, outcome] {
            if (alive.expired() || destroyed_) return;
            if (outcome.fails) {
                loadFailed.Raise(LoadError(unitId_));
                return;
            }
            ++loads_;
            hasAd_ = true;
            Element& e = EnsureElement();
            e.SetActive(visible_);
            loaded.Raise();
        });
    }
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        if (!hasAd_) return;
        EnsureElement().SetActive(true);
        if (!impressionDone_) {
            impressionDone_ = true;
            events.impressionRecorded.Raise();
            events.paid.Raise(AdValue{0, "USD"});
        }
    }
    void Hide() override {
        visible_ = false;
        if (Element* e = element_.Get()) e->SetActive(false);
    }
    void SetPosition(AdPosition position) override {
        position_ = position;
        if (Element* e = element_.Get()) Place(*e);
    }
    AdPosition Position() const override { return position_; }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        token_.reset();
        if (Element* e = element_.Get())
            if (Engine* engine = Engine::CurrentOrNull()) engine->Destroy(*e);
        element_.Reset();
    }
    ResponseInfo GetResponseInfo() const override {
        if (!hasAd_) return {};
        return {"house-banner-" + std::to_string(serial_) + "-" + std::to_string(loads_), kAdapterName};
    }

private:
    Element& EnsureElement() {
        if (Element* e = element_.Get()) return *e;
        Element& e = sdk_.Stage().CreateChild("Banner");
        // The strip takes the clicks; the picture sits in it at its own proportions,
        // on the strip's dark ground where the strip is wider.
        e.AddComponent<Image>(SpriteAsset{}, kBannerGround);
        Element& picture = e.CreateChild("Picture");
        picture.AddComponent<Image>(SpriteAsset{kBannerPicture}).raycastTarget = false;
        e.AddComponent<Button>().AddListener([this, alive = std::weak_ptr<int>(token_)] {
            if (alive.expired()) return;
            events.clicked.Raise();
            // The click may have destroyed this banner: the SDK outlives it.
            if (!alive.expired()) sdk_.OpenPromotion("banner_promo");
        });
        e.SetActive(false);
        Place(e);
        // The words belong to the picture: laid out on the strip they would drift off it
        // wherever the strip is wider than the picture.
        AddPromotionTexts(picture, "banner_promo", static_cast<float>(size_.height));
        element_ = Ref<Element>(e);
        return e;
    }
    void Place(Element& e) {
        bool top = position_ == AdPosition::Top;
        e.SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
        e.SetPivot({0.5f, top ? 1.0f : 0.0f});
        e.SetAnchoredPosition({0, 0});
        e.SetSize({static_cast<float>(size_.width), static_cast<float>(size_.height)});
        if (Element* picture = e.Find("Picture")) {
            const float height = static_cast<float>(size_.height);
            picture->SetSize({height * kBannerPictureAspect, height});
        }
    }

    HouseAdsSdk& sdk_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    int serial_;
    int loads_ = 0;
    bool hasAd_ = false, visible_ = false, destroyed_ = false, impressionDone_ = false;
    Ref<Element> element_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// What interstitial and rewarded promotions share: shown once, closed by its button.
// Handlers hold the ad alive while they run, since a closed handler typically lets go
// of the ad that raised the event (to load the next one).
template <typename Base>
class HouseFullScreenAd : public Base, public std::enable_shared_from_this<HouseFullScreenAd<Base>> {
public:
    HouseFullScreenAd(HouseAdsSdk& sdk, const char* name, const char* sprite, int serial)
        : sdk_(sdk), name_(name), sprite_(sprite), serial_(serial) {
        // Loaded now, shown later over the whole window: its picture is made ready
        // meanwhile, so that the frame that shows it does not wait for it.
        if (Engine* engine = Engine::CurrentOrNull())
            if (PictureSupply* pictures = engine->GetPlatform().pictures)
                pictures->Expect({sprite_, kCloseButtonPicture});
    }
    ~HouseFullScreenAd() override { Destroy(); }

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        if (Element* e = element_.Get())
            if (Engine* engine = Engine::CurrentOrNull()) engine->Destroy(*e);
        element_.Reset();
    }
    ResponseInfo GetResponseInfo() const override {
        return {std::string("house-") + name_ + "-" + std::to_string(serial_), kAdapterName};
    }

protected:
    // Puts the promotion up; `onClose` runs (before the closed event) when it is dismissed.
    void Present(std::function<void()> onClose) {
        std::weak_ptr<HouseFullScreenAd> weak = this->weak_from_this();
        if (!CanShowAd()) {
            // The failure is an event like any other: it arrives from the frame loop.
            Tweens().Delay(sdk_.Stage(), 0, [weak] {
                if (auto ad = weak.lock(); ad && !ad->destroyed_)
                    ad->fullScreenContentFailed.Raise(AdError{4, "The ad has already been shown."});
            });
            return;
        }
        shown_ = true;
        Element& e = MakeFullScreen(sdk_.Stage(), name_, sprite_);
        element_ = Ref<Element>(e);
        e.GetComponent<Button>()->AddListener([weak] {
            if (auto ad = weak.lock(); ad && !ad->destroyed_) ad->events.clicked.Raise();
        });
        if (opensOnClick_) {
            // The button drawn in the picture: a click there closes the ad as usual, then
            // the app opens the place it shows. A click elsewhere on it is only a click.
            Element& open = e.CreateChild("OpenButton");
            open.SetAnchoredPosition(kOpenButtonAt);
            open.SetSize(kOpenButtonSize);
            open.AddComponent<Image>(SpriteAsset{}, Color::Clear());
            open.AddComponent<Button>().AddListener([weak, onClose] {
                auto ad = weak.lock();
                if (!ad || ad->destroyed_ || ad->closed_) return;
                ad->events.clicked.Raise();
                ad->Close(onClose);
                ad->sdk_.OpenPromotion(ad->sprite_);
            });
        }
        Element* close = FindOrReport(e, "CloseButton");
        if (auto* button = close ? close->GetComponent<Button>() : nullptr)
            button->AddListener([weak, onClose] {
                if (auto ad = weak.lock()) ad->Close(onClose);
            });
        this->events.fullScreenContentOpened.Raise();
        this->events.impressionRecorded.Raise();
        this->events.paid.Raise(AdValue{0, "USD"});
    }

    void Close(const std::function<void()>& onClose) {
        if (destroyed_ || closed_) return;
        closed_ = true;
        if (Element* el = element_.Get()) Engine::Current().Destroy(*el);
        element_.Reset();
        if (onClose) onClose();
        if (!destroyed_) this->events.fullScreenContentClosed.Raise();
    }

    HouseAdsSdk& sdk_;
    const char* name_;
    const char* sprite_;
    int serial_;
    // A click on the picture opens the place it shows (the rewarded panel is watched
    // to its end instead).
    bool opensOnClick_ = false;
    bool shown_ = false, closed_ = false, destroyed_ = false;
    Ref<Element> element_;
};

class HouseInterstitial final : public HouseFullScreenAd<InterstitialAd> {
public:
    HouseInterstitial(HouseAdsSdk& sdk, int serial)
        : HouseFullScreenAd(sdk, "Interstitial", "interstitial_promo", serial) {
        opensOnClick_ = true;
    }
    void Show() override { Present(nullptr); }
};

class HouseRewarded final : public HouseFullScreenAd<RewardedAd> {
public:
    HouseRewarded(HouseAdsSdk& sdk, int serial) : HouseFullScreenAd(sdk, "Rewarded", "rewarded_promo", serial) {}
    // Watching to the end is closing the panel: the reward comes first, then the close.
    void Show(std::function<void(Reward)> onReward) override {
        Present([onReward] {
            if (onReward) onReward(Reward{"Coins", 1});
        });
    }
};

template <typename Ad, typename Make>
void LoadFullScreen(HouseAdsSdk& sdk, AdFormat format, const std::string& unitId,
                    AdsSdk::LoadCallback<Ad> onLoaded, Make make) {
    HouseAdsSdk::Outcome outcome = sdk.NextLoad(format, unitId);
    Tweens().Delay(sdk.Stage(), outcome.delay, [outcome, unitId, onLoaded, make] {
        if (!onLoaded) return;
        if (outcome.fails) {
            AdError error = LoadError(unitId);
            onLoaded(nullptr, &error);
        } else {
            onLoaded(make(), nullptr);
        }
    });
}

}  // namespace

HouseAdsSdk::HouseAdsSdk() = default;

HouseAdsSdk::~HouseAdsSdk() {
    if (Engine::CurrentOrNull())
        if (Element* stage = stage_.Get()) Engine::Current().Destroy(*stage);
}

void HouseAdsSdk::SetLoadDelay(AdFormat format, float seconds) {
    behaviour_[static_cast<int>(format)].delay = std::max(0.0f, seconds);
}
void HouseAdsSdk::FailNextLoads(AdFormat format, int count) {
    behaviour_[static_cast<int>(format)].failNext = std::max(0, count);
}
void HouseAdsSdk::SetAlwaysFail(AdFormat format, bool alwaysFail) {
    behaviour_[static_cast<int>(format)].alwaysFail = alwaysFail;
}
int HouseAdsSdk::LoadRequests(AdFormat format) const { return behaviour_[static_cast<int>(format)].requests; }

HouseAdsSdk::Outcome HouseAdsSdk::NextLoad(AdFormat format, const std::string& unitId) {
    FormatBehaviour& b = behaviour_[static_cast<int>(format)];
    ++b.requests;
    bool fails = b.alwaysFail || unitId.empty();
    if (!fails && b.failNext > 0) {
        --b.failNext;
        fails = true;
    }
    return {fails, b.delay};
}

Element& HouseAdsSdk::Stage() {
    if (Element* stage = stage_.Get()) return *stage;
    Element& stage = Engine::Current().PersistentRoot().CreateChild("HouseAds");
    stage.SetAnchors({0, 0}, {1, 1});
    stage.SetSizeDelta({0, 0});
    stage_ = Ref<Element>(stage);
    return stage;
}

void HouseAdsSdk::Initialize(InitCallback onComplete) {
    Tweens().Delay(Stage(), 0, [this, onComplete] {
        initialized_ = true;
        if (onComplete) onComplete(InitializationStatus{{{kAdapterName, AdapterState::Ready}}});
    });
}

AdSize HouseAdsSdk::AdaptiveBannerSize(int screenWidth) const {
    int height = static_cast<int>(static_cast<float>(screenWidth) * kBannerHeightShare + 0.5f);
    return {screenWidth, std::clamp(height, 50, 90)};
}

std::unique_ptr<BannerView> HouseAdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) {
    return std::make_unique<HouseBannerView>(*this, unitId, size, position, ++serial_);
}

void HouseAdsSdk::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                   LoadCallback<InterstitialAd> onLoaded) {
    int serial = ++serial_;
    LoadFullScreen<InterstitialAd>(*this, AdFormat::Interstitial, unitId, std::move(onLoaded),
                                   [this, serial] { return std::make_shared<HouseInterstitial>(*this, serial); });
}

void HouseAdsSdk::LoadRewarded(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
    int serial = ++serial_;
    LoadFullScreen<RewardedAd>(*this, AdFormat::Rewarded, unitId, std::move(onLoaded),
                               [this, serial] { return std::make_shared<HouseRewarded>(*this, serial); });
}

}  // namespace engine
