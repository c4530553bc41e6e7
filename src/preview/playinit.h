#pragma once
// Process-wide set-up of the in-process player (FFmpeg, SDL and the stop
// signals), counted: the first play_init sets up, the play_deinit that brings
// the count back to 0 tears down. GUI thread only.

#include <string>
#include <vector>

// 0, or -1 when SDL cannot be set up (the count stays as it was).
int play_init();
// Always 0. A call without a matching play_init only lowers the count.
int play_deinit();

// The video filters the player's "vf" option collects for the whole process;
// emptied by the tear-down.
std::vector<std::string> &play_video_filters();

// Exit code of the process when SIGINT or SIGTERM arrives after play_init.
constexpr int kPlaySignalExitCode = 123;
