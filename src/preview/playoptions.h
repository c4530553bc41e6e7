#pragma once
// The player's options: the option table, the parser of an argument vector
// in the syntax of FFmpeg's command-line tools, and the per-stream codec
// options. Parsed values collect in process-wide values that each opening
// takes over and resets, so every opening starts from the defaults.

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/dict.h>
}

struct AVFormatContext;
struct AVStream;
struct AVCodec;
struct AVInputFormat;

// The values of the option table, with their defaults.
struct PlayOptions {
    int hide_banner = 0;
    int screen_width = 0;          // "x", stored only
    int screen_height = 0;         // "y", stored only
    int is_full_screen = 0;        // "fs", stored only
    int audio_disable = 0;
    int video_disable = 0;
    int subtitle_disable = 0;
    int wanted_stream_audio = -1;
    int wanted_stream_video = -1;
    int wanted_stream_subtitle = -1;
    int64_t start_time = INT64_MIN;    // none (AV_NOPTS_VALUE)
    int64_t duration = INT64_MIN;      // none
    int seek_by_bytes = -1;
    int display_disable = 0;
    const AVInputFormat *file_iformat = nullptr;
    int show_status = 1;
    int fast = 0;
    int genpts = 0;
    int decoder_reorder_pts = -1;
    int lowres = 0;
    int av_sync_type = 0;          // 0 audio, 1 video, 2 external clock master
    int autoexit = 0;
    int exit_on_keydown = 0;
    int exit_on_mousedown = 0;
    int loop = 1;
    int framedrop = -1;
    int infinite_buffer = -1;
    std::string window_title;
    std::string afilters;
    double rdftspeed = 0.02;
    int show_mode = -1;            // 0 video, 1 waves, 2 rdft, -1 chosen at opening
    std::string audio_codec_name;
    std::string subtitle_codec_name;
    std::string video_codec_name;
    int autorotate = 1;
    // Not in the table, reset with it.
    int default_width = 640;
    int default_height = 480;
    int64_t sws_flags = 4;         // bicubic
    std::string input_filename;
};

// What one parse leaves besides the option values: the option dictionaries
// of FFmpeg's components (options outside the table land here).
struct PlayOptionContexts {
    AVDictionary *sws_dict = nullptr;
    AVDictionary *swr_opts = nullptr;
    AVDictionary *format_opts = nullptr;
    AVDictionary *codec_opts = nullptr;
};

// The process-wide option values the parser writes.
PlayOptions &play_options();
// The process-wide option dictionaries the parser writes.
PlayOptionContexts &play_option_contexts();

// Parses argv (argv[0] skipped) into the process-wide values. 0, or a
// negative code after the error line.
int play_parse_options(int argc, char **argv);
// Frees dictionaries and empties them.
void play_free_option_contexts(PlayOptionContexts &contexts);
// Back to the defaults: values, dictionaries (freed) and the video filter list.
void play_reset_options();

// The codec options of codec_opts that apply to stream st for decoding with
// codec (stream specifiers after ":" select streams). 0 with *out set (may
// be null), or a negative code after "Invalid stream specifier" for a bad one.
int play_filter_codec_opts(AVDictionary *codecOpts, int codecId, AVFormatContext *s,
                           AVStream *st, const AVCodec *codec, AVDictionary **out);
// One dictionary per stream of s for finding the stream information; the
// caller frees each entry and the array. 0, or negative after the error line.
int play_find_stream_info_opts(AVFormatContext *s, AVDictionary *codecOpts,
                               AVDictionary ***out);

// FFmpeg's error text for an error code.
std::string play_error_text(int err);

// Prints the usage text to the info log.
void play_show_usage_text();
