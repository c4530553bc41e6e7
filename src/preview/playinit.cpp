/*
 * Counted, process-wide set-up of FFmpeg devices and networking, SDL and the SIGINT/SIGTERM
 * handlers. Only the first play_init and the play_deinit that brings the count back to zero do any
 * work. The shared video filter list lives here so the tear-down can empty it.
 */
#include "preview/playinit.h"

#include <csignal>
#include <unistd.h>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {
namespace playinit {

int g_useCount = 0;

void onStopSignal(int)
{
    // _exit rather than exit, because only async-signal-safe calls belong in a handler; atexit
    // handlers are skipped.
    _exit(kPlaySignalExitCode);
}

void installStopHandlers()
{
    struct sigaction action = {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace playinit
} // namespace

std::vector<std::string> &play_video_filters()
{
    static std::vector<std::string> filters;
    return filters;
}

int play_init()
{
    if (++playinit::g_useCount != 1)
        return 0;

    // Repeated log lines are collapsed by default; the "repeat" log level option clears this flag
    // again.
    av_log_set_flags(AV_LOG_SKIP_REPEATED);
    // FFmpeg registers its formats, codecs and filters itself; devices are
    // the one family that still needs it.
    avdevice_register_all();
    avformat_network_init();

    playinit::installStopHandlers();

    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
        av_log(nullptr, AV_LOG_FATAL, "Could not initialize SDL - %s\n", SDL_GetError());
        avformat_network_deinit();
        // Undoes the increment, so a later play_init runs the whole set-up again.
        --playinit::g_useCount;
        return -1;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    SDL_EventState(SDL_USEREVENT, SDL_IGNORE);
    return 0;
}

int play_deinit()
{
    if (--playinit::g_useCount != 0)
        return 0;
    av_log(nullptr, AV_LOG_WARNING, "play_deinit do: %i\n", playinit::g_useCount);
    play_video_filters().clear();
    avformat_network_deinit();
    SDL_Quit();
    av_log(nullptr, AV_LOG_QUIET, "%s", "");
    return 0;
}
