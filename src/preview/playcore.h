#pragma once
// The in-process player: one player state per opened input, with its own
// threads for reading, decoding and pacing, sharing one audio output. It
// hands every picture to its host through a callback instead of drawing it.
// Plain functions with the prefix play_; play_init (playinit.h) must have
// succeeded before any of them runs.
//
// The host leaves its callbacks in the staging slots with the play_set_*
// functions before play_open; the opened state takes them over and empties
// the slots.

#include <cstdint>

struct VideoState;

// A YUV 4:2:0 picture as the player hands it to its host: three planes with
// their line sizes (planes 0 to 2 are Y, U and V), then the size.
struct PictureOverlay {
    uint8_t *data[4] = {};
    int linesize[4] = {};
    int w = 0;
    int h = 0;
};

// A YUV 4:2:0 picture of the given size with rows padded to 32 bytes; null
// after an error line. play_overlay_free releases it (null is fine).
PictureOverlay *play_overlay_create(int width, int height);
void play_overlay_free(PictureOverlay *overlay);

// Size of the input's first stream when it is video (index is 0).
struct PlayInfo {
    int index = 0;
    int width = 0;
    int height = 0;
};

// The rectangle handed with a picture: the picture's width and height.
struct PlayRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Why a player's read or video thread stopped (the stop callback's code).
enum PlayStopCode {
    PLAY_STOP_ENDED = 0,         // end of input with automatic exit, or an input error
    PLAY_STOP_CLOSED = 1,        // play_close asked for it
    PLAY_STOP_FILTER = 2,        // the video filter graph cannot be set up
    PLAY_STOP_ALLOC = 3          // a picture cannot be allocated
};

using PlayDrawCallback = void (*)(void *opaque, PictureOverlay *picture, PlayRect *rect);
// Returns the count of bytes put into buffer, 0 for none yet, negative for end of input.
using PlayReadCallback = int (*)(void *opaque, uint8_t *buffer, int capacity);
using PlayProgressCallback = void (*)(void *opaque, double fraction);
using PlayStopCallback = void (*)(void *opaque, int code);
using PlayRefreshCallback = void (*)(void *opaque, double *remainingTime);
using PlayAllocCallback = void (*)(void *opaque);
using PlayInfoCallback = void (*)(void *opaque, PlayInfo *info);

void play_set_draw_cb(void *opaque, PlayDrawCallback cb);
void play_set_read_cb(void *opaque, PlayReadCallback cb);
void play_set_prog_cb(void *opaque, PlayProgressCallback cb);
void play_set_stop_cb(void *opaque, PlayStopCallback cb);
void play_set_refresh_cb(void *opaque, PlayRefreshCallback cb);
void play_set_alloc_cb(void *opaque, PlayAllocCallback cb);
void play_set_info_cb(void *opaque, PlayInfoCallback cb);

// Parses the options (argv[0] is the program name), builds the state and
// starts its read thread. Null after an error line when the options are bad,
// no input is named or the state cannot be built; no thread is left then.
VideoState *play_open(int argc, char **argv);
// Stops every thread of the player and frees it. 0, or -1 for null.
int play_close(VideoState *is);

// Pauses or resumes; also ends single-stepping. 0, or -1 for null.
int play_toggle_pause(VideoState *is);
// Mixing volume 0 to 128 for every player of the process (is may be null).
void play_set_volume(VideoState *is, int volume);
// Seeks to current / total of the input.
void play_seek_frac(VideoState *is, double current, double total);
// Seeks by seconds; 600 or more (or -600 or less) moves one chapter when the
// input has chapters.
void play_seek_relative(VideoState *is, double seconds);
// Replaces the video filter text (taken at the next picture). 1 when the
// player does not show video, else 0.
int play_set_vfilter(VideoState *is, const char *filters);

// One pacing and display step; lowers *remainingTime to the time until the
// next picture is due.
void play_refresh(VideoState *is, double *remainingTime);
// Allocates the picture at the write index of the picture queue. 0, or -1.
int play_alloc_picture(VideoState *is);
