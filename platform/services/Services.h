#pragma once
// The services a game scene reaches besides the scene itself. The program (or a
// test) owns them and hands this bundle to the scene builders; none is owned here.

namespace platform {

class AdvertService;
class AudioMixer;
class Preferences;
class Random;
class UrlOpener;

struct Services {
  Preferences* preferences = nullptr;
  Random* random = nullptr;
  AudioMixer* mixer = nullptr;
  AdvertService* adverts = nullptr;
  UrlOpener* urls = nullptr;
};

}  // namespace platform
