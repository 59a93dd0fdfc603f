// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the service layer: the XP cipher (key derivation once, then per value), an
// XP read as the lobby does it, and building the lobby scene.
#include <benchmark/benchmark.h>

#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/services/platform_services.h"
#include "scenes/lobby_scene.h"

namespace {

void BM_KeyDerivation(benchmark::State& state) {
    // Alternating pairs forces a fresh PBKDF2 (1000 HMAC-SHA1 rounds) on each Encrypt.
    auto a = StringCipher::DefaultSecrets(), b = a;
    b.passPhrase = "Bench1";
    bool flip = false;
    for (auto _ : state) {
        StringCipher::Configure((flip = !flip) ? b : a);
        benchmark::DoNotOptimize(StringCipher::Encrypt("42"));
    }
    StringCipher::ResetToDefaults();
}
BENCHMARK(BM_KeyDerivation);

void BM_EncryptCached(benchmark::State& state) {
    StringCipher::Encrypt("0");
    int32_t xp = 0;
    for (auto _ : state) benchmark::DoNotOptimize(StringCipher::Encrypt(std::to_string(++xp)));
}
BENCHMARK(BM_EncryptCached);

void BM_DecryptCached(benchmark::State& state) {
    std::string cipher = StringCipher::Encrypt("12345");
    for (auto _ : state) benchmark::DoNotOptimize(StringCipher::Decrypt(cipher));
}
BENCHMARK(BM_DecryptCached);

void BM_AddXpCount(benchmark::State& state) {
    engine::Engine engine;
    XpSystem* xp = nullptr;
    engine.RegisterScene("X", [&](engine::Element& root) { xp = &root.CreateChild("Xp").AddComponent<XpSystem>(); });
    engine.LoadSceneNow("X");
    for (auto _ : state) xp->AddXpCount(1);  // read, decipher, add, encipher, write
}
BENCHMARK(BM_AddXpCount);

void BM_BuildLobbyAndFirstFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::PlatformServices services;
    services.Install(engine.GetPlatform());
    engine::HeadlessDriver driver(engine);
    RegisterLobbyScene(engine);
    for (auto _ : state) {
        engine.LoadSceneNow(kLobbySceneName);
        driver.Step(1.0f / 60);
    }
}
BENCHMARK(BM_BuildLobbyAndFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
