/*
 * Command-line parsing for the player, done as FFmpeg's tools do it. A fixed option table maps
 * each name to an int or text member of one process-wide PlayOptions, to a handler, or to nothing.
 * Any name outside the table goes to optDefault, which stores it in the codec, format, scaler or
 * resampler dictionary of one process-wide PlayOptionContexts. play_parse_options first prescans
 * for log level, banner and report so that those cover the later lines, then walks argv entry by
 * entry. play_filter_codec_opts and play_find_stream_info_opts later cut the codec dictionary down
 * to each stream of an opened input, and play_reset_options brings everything back to defaults.
 */
#include "preview/playoptions.h"

#include "preview/playinit.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/cpu.h>
#include <libavutil/eval.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/parseutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {
namespace playoptions {

// Used in the usage line and as the prefix of the report file name.
const char kProgramName[] = "Tavrosi";

// Option kinds and marks of the table.
enum OptionFlag : unsigned {
    OPT_HAS_ARG = 1u << 0,   // takes the next entry as its argument
    OPT_BOOL = 1u << 1,      // flag: 1, or 0 with "no" in front
    OPT_INT = 1u << 2,       // value stored as an int
    OPT_STRING = 1u << 3,    // value stored as text
    OPT_FUNC = 1u << 4,      // handler routine
    OPT_EXPERT = 1u << 5,    // listed under "Advanced options:"
    OPT_VIDEO = 1u << 6,
    OPT_AUDIO = 1u << 7,
    OPT_DUMMY = 1u << 8      // accepted, does nothing
};

using Handler = int (*)(const char *opt, const char *arg);

// The flags decide which column writeOption reads: intField for OPT_BOOL and OPT_INT rows,
// textField for OPT_STRING rows, handler for OPT_FUNC rows. The matching column must therefore be
// filled; rdftspeed is the one OPT_INT row without a member and is handled by a null check.
struct OptionRow {
    const char *name;
    unsigned flags;
    int PlayOptions::*intField;
    std::string PlayOptions::*textField;
    Handler handler;
    const char *help;
    const char *argname;
};

// The single option set and dictionary set that every parse writes into; their contents persist
// across parses until play_reset_options.
PlayOptions g_options;
PlayOptionContexts g_contexts;

// Numbers as the command-line tools read them: the whole text must be a
// number inside [min, max].
int parseNumber(const char *context, const char *numstr, double min, double max, double *out)
{
    char *tail = nullptr;
    const double d = av_strtod(numstr, &tail);
    // av_strtod leaves tail on the first character it could not use, so any leftover, as in
    // "12abc", rejects the whole text.
    if (*tail) {
        av_log(nullptr, AV_LOG_FATAL, "Expected number for %s but found: %s\n", context, numstr);
        return AVERROR(EINVAL);
    }
    // Example: "-x 0" gives 0 < 1 and is rejected with the range in the message.
    if (d < min || d > max) {
        av_log(nullptr, AV_LOG_FATAL, "The value for %s was %s which is not within %f - %f\n",
               context, numstr, min, max);
        return AVERROR(EINVAL);
    }
    *out = d;
    return 0;
}

int parseInt(const char *context, const char *numstr, int min, int max, int *out)
{
    double d = 0;
    const int ret = parseNumber(context, numstr, min, max, &d);
    if (ret < 0)
        return ret;
    // The range check runs on the double first, so "2.5" within 1 to 10 passes it and is only
    // rejected here, while "3.0" passes both and stores 3.
    if (d != std::floor(d)) {
        av_log(nullptr, AV_LOG_FATAL, "Expected number for %s but found: %s\n", context, numstr);
        return AVERROR(EINVAL);
    }
    *out = int(d);
    return 0;
}

int parseDuration(const char *context, const char *timestr, int64_t *out)
{
    int64_t us = 0;
    // The last argument 1 makes av_parse_time read a duration rather than a date, in microseconds:
    // "1.5" gives 1500000 and "01:30" gives 90000000.
    if (av_parse_time(&us, timestr, 1) < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Invalid %s for %s: %s\n", "duration",
               context, timestr);
        return AVERROR(EINVAL);
    }
    *out = us;
    return 0;
}

const AVOption *findComponentOption(const AVClass *const *cls, const char *name, int searchFlags)
{
    // The address of the class pointer stands in for an object, as AV_OPT_SEARCH_FAKE_OBJ allows,
    // so the lookup needs no codec or format context; the cast fits av_opt_find's parameter.
    const AVOption *o = av_opt_find(const_cast<const AVClass **>(cls), name, nullptr, 0, searchFlags);
    // Options without flags are internal to the component.
    return (o && !o->flags) ? nullptr : o;
}

// Any option outside the table: looked up in the options of the codecs,
// formats, scaler and resampler and stored in their dictionaries.
int optDefault(const char *opt, const char *arg)
{
    // debug and fdebug also raise the log level so that their output shows; the option itself is
    // still stored below.
    if (!std::strcmp(opt, "debug") || !std::strcmp(opt, "fdebug"))
        av_log_set_level(AV_LOG_DEBUG);

    // The stream specifier after ":" is not part of the option's name.
    char stripped[128];
    // av_strlcpy cuts a longer name to fit the buffer. The codec lookups use this stripped name,
    // while the dictionaries get opt with its specifier.
    av_strlcpy(stripped, opt, sizeof stripped);
    if (char *colon = std::strchr(stripped, ':'))
        *colon = '\0';

    const int search = AV_OPT_SEARCH_CHILDREN | AV_OPT_SEARCH_FAKE_OBJ;
    const AVClass *cc = avcodec_get_class();
    const AVClass *fc = avformat_get_class();
    bool consumed = false;

    const AVOption *o = findComponentOption(&cc, stripped, search);
    // The second test takes names with a one-letter media prefix: for "vX" it looks up "X" among
    // the codec's own options, without searching children. The entry is stored unchanged, and
    // play_filter_codec_opts drops the letter for a stream of that media type.
    if (o || ((opt[0] == 'v' || opt[0] == 'a' || opt[0] == 's')
              && findComponentOption(&cc, stripped + 1, AV_OPT_SEARCH_FAKE_OBJ))) {
        av_dict_set(&g_contexts.codec_opts, opt, arg, AV_DICT_MULTIKEY);
        consumed = true;
    }
    // A name may go to both the codec and the format dictionaries; the format lookup uses opt as
    // typed, specifier included.
    if (findComponentOption(&fc, opt, search)) {
        av_dict_set(&g_contexts.format_opts, opt, arg, AV_DICT_MULTIKEY);
        if (consumed)
            av_log(nullptr, AV_LOG_DEBUG, "Routing option %s to both codec and muxer layer\n", opt);
        consumed = true;
    }
    const AVClass *sc = sws_get_class();
    // The scaler and then the resampler are tried only when no earlier layer took the name. A
    // throwaway context tries the value first, so a bad value fails the parse instead of reaching
    // the dictionary.
    if (!consumed && findComponentOption(&sc, opt, search)) {
        SwsContext *sws = sws_alloc_context();
        const int ret = sws ? av_opt_set(sws, opt, arg, 0) : AVERROR(ENOMEM);
        sws_freeContext(sws);
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Error setting option %s.\n", opt);
            return ret;
        }
        av_dict_set(&g_contexts.sws_dict, opt, arg, AV_DICT_MULTIKEY);
        consumed = true;
    }
    const AVClass *rc = swr_get_class();
    if (!consumed && findComponentOption(&rc, opt, search)) {
        SwrContext *swr = swr_alloc();
        const int ret = swr ? av_opt_set(swr, opt, arg, 0) : AVERROR(ENOMEM);
        swr_free(&swr);
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Error setting option %s.\n", opt);
            return ret;
        }
        av_dict_set(&g_contexts.swr_opts, opt, arg, AV_DICT_MULTIKEY);
        consumed = true;
    }
    // AVERROR_OPTION_NOT_FOUND lets parseOption tell an unknown name apart from a bad value.
    return consumed ? 0 : AVERROR_OPTION_NOT_FOUND;
}

int optLoglevel(const char *opt, const char *arg)
{
    static const struct {
        const char *name;
        int level;
    } levels[] = {
        {"quiet", AV_LOG_QUIET}, {"panic", AV_LOG_PANIC}, {"fatal", AV_LOG_FATAL},
        {"error", AV_LOG_ERROR}, {"warning", AV_LOG_WARNING}, {"info", AV_LOG_INFO},
        {"verbose", AV_LOG_VERBOSE}, {"debug", AV_LOG_DEBUG}, {"trace", AV_LOG_TRACE},
    };
    // Flags and level are FFmpeg's global log settings, so they hold for every player in the
    // process.
    int flags = av_log_get_flags();
    const char *level = arg;
    // "repeat+level" shows repeated lines, "repeat" alone only changes that.
    if (!std::strncmp(level, "repeat", 6)) {
        flags &= ~AV_LOG_SKIP_REPEATED;
        level += 6;
        if (*level == '+')
            ++level;
        else if (!*level) {
            av_log_set_flags(flags);
            return 0;
        }
    }
    for (const auto &l : levels) {
        if (!std::strcmp(l.name, level)) {
            av_log_set_flags(flags);
            av_log_set_level(l.level);
            return 0;
        }
    }
    // Anything else must be a whole decimal number, which becomes the level as is: "24" sets 24,
    // while "24x" or an empty text lists the names and fails. The cleared repeat flag is written
    // only on the success paths.
    char *tail = nullptr;
    const long value = std::strtol(level, &tail, 10);
    if (*tail || tail == level) {
        av_log(nullptr, AV_LOG_FATAL,
               "Invalid loglevel \"%s\". Possible levels are numbers or:\n", arg);
        for (const auto &l : levels)
            av_log(nullptr, AV_LOG_FATAL, "\"%s\"\n", l.name);
        return AVERROR(EINVAL);
    }
    (void)opt;
    av_log_set_flags(flags);
    av_log_set_level(int(value));
    return 0;
}

// The report file: every log line also goes to "<program>-<date>-<time>.log"
// in the working folder, as FFmpeg's tools write it.
std::FILE *g_reportFile = nullptr;
std::mutex g_reportMutex;

void reportLogCallback(void *ptr, int level, const char *fmt, va_list vl)
{
    va_list copy;
    // av_log_default_callback consumes vl, so the copy is taken first and used for the file line.
    va_copy(copy, vl);
    av_log_default_callback(ptr, level, fmt, vl);
    // Lines up to debug level reach the file; trace lines go only to the default output.
    if (level <= AV_LOG_DEBUG) {
        char line[1024];
        int printPrefix = 1;
        av_log_format_line(ptr, level, fmt, copy, line, sizeof line, &printPrefix);
        // av_log may run on several player threads at once. The mutex keeps file lines whole and
        // guards the file pointer against optReport.
        std::lock_guard<std::mutex> lock(g_reportMutex);
        if (g_reportFile) {
            std::fputs(line, g_reportFile);
            std::fflush(g_reportFile);
        }
    }
    va_end(copy);
}

int optReport(const char *, const char *)
{
    std::lock_guard<std::mutex> lock(g_reportMutex);
    // The prescan may already have opened the file; a later -report entry finds it open and does
    // nothing.
    if (g_reportFile)
        return 0;
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 and 1.
    std::snprintf(name, sizeof name, "%s-%04d%02d%02d-%02d%02d%02d.log", kProgramName,
                  tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    g_reportFile = std::fopen(name, "w");
    if (!g_reportFile) {
        const int ret = AVERROR(errno);
        av_log(nullptr, AV_LOG_ERROR, "Failed to open report \"%s\": %s\n", name, play_error_text(ret).c_str());
        return ret;
    }
    // The callback is installed only once the file is open, so a failed open leaves logging as it
    // was.
    av_log_set_callback(reportLogCallback);
    std::fprintf(g_reportFile, "%s started on %04d-%02d-%02d at %02d:%02d:%02d\n", kProgramName,
                 tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return 0;
}

int optMaxAlloc(const char *, const char *arg)
{
    char *tail = nullptr;
    // A complete base-10 number is required; empty text leaves tail at arg and is rejected. The
    // limit then applies to every later FFmpeg allocation in the process.
    const unsigned long long max = std::strtoull(arg, &tail, 10);
    if (*tail || tail == arg) {
        av_log(nullptr, AV_LOG_FATAL, "Invalid max_alloc \"%s\".\n", arg);
        return AVERROR(EINVAL);
    }
    av_max_alloc(size_t(max));
    return 0;
}

int optCpuflags(const char *, const char *arg)
{
    // Starts from the current flags, so av_parse_cpu_caps can add or remove single flags relative
    // to them; the result is then forced for the whole process.
    unsigned flags = unsigned(av_get_cpu_flags());
    const int ret = av_parse_cpu_caps(&flags, arg);
    if (ret < 0)
        return ret;
    av_force_cpu_flags(int(flags));
    return 0;
}

int optWidth(const char *opt, const char *arg)
{
    // Widths below 1 and fractions are rejected, and screen_width is written only when the value
    // is valid.
    return parseInt(opt, arg, 1, INT_MAX, &g_options.screen_width);
}

int optHeight(const char *opt, const char *arg)
{
    return parseInt(opt, arg, 1, INT_MAX, &g_options.screen_height);
}

int optFrameSize(const char *, const char *arg)
{
    av_log(nullptr, AV_LOG_WARNING, "Option -s is deprecated, use -video_size.\n");
    // Routed through optDefault under the new name, so the value ends up in whichever dictionary
    // knows video_size.
    return optDefault("video_size", arg);
}

int optPixFmt(const char *, const char *arg)
{
    av_log(nullptr, AV_LOG_WARNING, "Option -pix_fmt is deprecated, use -pixel_format.\n");
    return optDefault("pixel_format", arg);
}

int optSeek(const char *opt, const char *arg)
{
    // Stored in microseconds, as parseDuration returns them.
    return parseDuration(opt, arg, &g_options.start_time);
}

int optDuration(const char *opt, const char *arg)
{
    return parseDuration(opt, arg, &g_options.duration);
}

int optFormat(const char *, const char *arg)
{
    g_options.file_iformat = av_find_input_format(arg);
    // On an unknown name file_iformat is left null and the parse fails.
    if (!g_options.file_iformat) {
        av_log(nullptr, AV_LOG_FATAL, "Unknown input format: %s\n", arg);
        return AVERROR(EINVAL);
    }
    return 0;
}

int optSync(const char *opt, const char *arg)
{
    static const char *const types[] = {"audio", "video", "ext"};
    for (int i = 0; i < 3; ++i) {
        if (!std::strcmp(arg, types[i])) {
            // The stored index follows the list order: audio 0, video 1, ext 2. Only the words are
            // accepted, not numbers.
            g_options.av_sync_type = i;
            return 0;
        }
    }
    av_log(nullptr, AV_LOG_ERROR, "Unknown value for %s: %s\n", opt, arg);
    return AVERROR(EINVAL);
}

int optShowMode(const char *opt, const char *arg)
{
    static const char *const modes[] = {"video", "waves", "rdft"};
    for (int i = 0; i < 3; ++i) {
        if (!std::strcmp(arg, modes[i])) {
            g_options.show_mode = i;
            return 0;
        }
    }
    // Names map to their index, so "waves" and "1" store the same value; any other text must be a
    // whole number from 0 to 2.
    return parseInt(opt, arg, 0, 2, &g_options.show_mode);
}

int optVideoFilters(const char *, const char *arg)
{
    // Each -vf appends one entry to the process-wide list and keeps the earlier ones; only
    // play_reset_options or the tear-down in play_deinit empties it.
    std::vector<std::string> &filters = play_video_filters();
    if (filters.size() >= size_t(INT_MAX) - 1) {
        av_log(nullptr, AV_LOG_FATAL, "Array too big.\n");
        return AVERROR(ENOMEM);
    }
    filters.emplace_back(arg);
    return 0;
}

int optCodec(const char *opt, const char *arg)
{
    // The media letter comes from the specifier: "-codec:v name" sets video_codec_name. "-codec
    // name", "-codec:x name" and "-codec:v:0 name" are rejected, because exactly one known letter
    // must follow the colon.
    const char *spec = std::strchr(opt, ':');
    if (!spec) {
        av_log(nullptr, AV_LOG_ERROR,
               "No media specifier was specified in '%s' in option '%s'\n", arg, opt);
        return AVERROR(EINVAL);
    }
    ++spec;
    std::string PlayOptions::*field = nullptr;
    switch (*spec) {
    case 'a': field = &PlayOptions::audio_codec_name; break;
    case 's': field = &PlayOptions::subtitle_codec_name; break;
    case 'v': field = &PlayOptions::video_codec_name; break;
    default: break;
    }
    if (!field || spec[1]) {
        av_log(nullptr, AV_LOG_ERROR, "Invalid media specifier '%s' in option '%s'\n", spec, opt);
        return AVERROR(EINVAL);
    }
    g_options.*field = arg;
    return 0;
}

// These fill the int-member and text-member columns of a row: F an int member, S a text member, H
// neither (handler or dummy rows).
#define F(member) &PlayOptions::member, nullptr
#define S(member) nullptr, &PlayOptions::member
#define H nullptr, nullptr

// The option table, in the order the usage text lists it.
const OptionRow kOptions[] = {
    {"loglevel", OPT_HAS_ARG | OPT_FUNC, H, optLoglevel, "set logging level", "loglevel"},
    {"v", OPT_HAS_ARG | OPT_FUNC, H, optLoglevel, "set logging level", "loglevel"},
    {"report", OPT_FUNC, H, optReport, "generate a report", nullptr},
    {"max_alloc", OPT_HAS_ARG | OPT_FUNC, H, optMaxAlloc, "set maximum size of a single allocated block", "bytes"},
    {"cpuflags", OPT_HAS_ARG | OPT_FUNC | OPT_EXPERT, H, optCpuflags, "force specific cpu flags", "flags"},
    {"hide_banner", OPT_BOOL | OPT_EXPERT, F(hide_banner), nullptr, "do not show program banner", "hide_banner"},
    {"x", OPT_HAS_ARG | OPT_FUNC, H, optWidth, "force displayed width", "width"},
    {"y", OPT_HAS_ARG | OPT_FUNC, H, optHeight, "force displayed height", "height"},
    {"s", OPT_HAS_ARG | OPT_FUNC | OPT_VIDEO, H, optFrameSize, "set frame size (WxH or abbreviation)", "size"},
    {"fs", OPT_BOOL, F(is_full_screen), nullptr, "force full screen", nullptr},
    {"an", OPT_BOOL, F(audio_disable), nullptr, "disable audio", nullptr},
    {"vn", OPT_BOOL, F(video_disable), nullptr, "disable video", nullptr},
    {"sn", OPT_BOOL, F(subtitle_disable), nullptr, "disable subtitling", nullptr},
    {"ast", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(wanted_stream_audio), nullptr, "select desired audio stream", "stream_number"},
    {"vst", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(wanted_stream_video), nullptr, "select desired video stream", "stream_number"},
    {"sst", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(wanted_stream_subtitle), nullptr, "select desired subtitle stream", "stream_number"},
    {"ss", OPT_HAS_ARG | OPT_FUNC, H, optSeek, "seek to a given position in seconds", "pos"},
    {"t", OPT_HAS_ARG | OPT_FUNC, H, optDuration, "play  \"duration\" seconds of audio/video", "duration"},
    {"bytes", OPT_INT | OPT_HAS_ARG, F(seek_by_bytes), nullptr, "seek by bytes 0=off 1=on -1=auto", "val"},
    {"nodisp", OPT_BOOL, F(display_disable), nullptr, "disable graphical display", nullptr},
    {"f", OPT_HAS_ARG | OPT_FUNC, H, optFormat, "force format", "fmt"},
    {"pix_fmt", OPT_HAS_ARG | OPT_FUNC | OPT_EXPERT | OPT_VIDEO, H, optPixFmt, "set pixel format", "format"},
    {"stats", OPT_BOOL | OPT_EXPERT, F(show_status), nullptr, "show status", ""},
    {"fast", OPT_BOOL | OPT_EXPERT, F(fast), nullptr, "non spec compliant optimizations", ""},
    {"genpts", OPT_BOOL | OPT_EXPERT, F(genpts), nullptr, "generate pts", ""},
    {"drp", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(decoder_reorder_pts), nullptr, "let decoder reorder pts 0=off 1=on -1=auto", ""},
    {"lowres", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(lowres), nullptr, "", ""},
    {"sync", OPT_HAS_ARG | OPT_FUNC | OPT_EXPERT, H, optSync, "set audio-video sync. type (type=audio/video/ext)", "type"},
    {"autoexit", OPT_BOOL | OPT_EXPERT, F(autoexit), nullptr, "exit at the end", ""},
    {"exitonkeydown", OPT_BOOL | OPT_EXPERT, F(exit_on_keydown), nullptr, "exit on key down", ""},
    {"exitonmousedown", OPT_BOOL | OPT_EXPERT, F(exit_on_mousedown), nullptr, "exit on mouse down", ""},
    {"loop", OPT_INT | OPT_HAS_ARG | OPT_EXPERT, F(loop), nullptr, "set number of times the playback shall be looped", "loop count"},
    {"framedrop", OPT_BOOL | OPT_EXPERT, F(framedrop), nullptr, "drop frames when cpu is too slow", ""},
    {"infbuf", OPT_BOOL | OPT_EXPERT, F(infinite_buffer), nullptr, "don't limit the input buffer size (useful with realtime streams)", ""},
    {"window_title", OPT_STRING | OPT_HAS_ARG, S(window_title), nullptr, "set window title", "window title"},
    {"vf", OPT_HAS_ARG | OPT_FUNC | OPT_EXPERT, H, optVideoFilters, "set video filters", "filter_graph"},
    {"af", OPT_STRING | OPT_HAS_ARG, S(afilters), nullptr, "set audio filters", "filter_graph"},
    {"rdftspeed", OPT_INT | OPT_HAS_ARG | OPT_AUDIO | OPT_EXPERT, nullptr, nullptr, nullptr, "rdft speed", "msecs"},
    {"showmode", OPT_HAS_ARG | OPT_FUNC, H, optShowMode, "select show mode (0 = video, 1 = waves, 2 = RDFT)", "mode"},
    {"default", OPT_HAS_ARG | OPT_FUNC | OPT_AUDIO | OPT_VIDEO | OPT_EXPERT, H, optDefault, "generic catch all option", ""},
    {"i", OPT_BOOL | OPT_DUMMY, H, nullptr, "read specified file", "input_file"},
    {"codec", OPT_HAS_ARG | OPT_FUNC, H, optCodec, "force decoder", "decoder_name"},
    {"acodec", OPT_HAS_ARG | OPT_STRING | OPT_EXPERT, S(audio_codec_name), nullptr, "force audio decoder", "decoder_name"},
    {"scodec", OPT_HAS_ARG | OPT_STRING | OPT_EXPERT, S(subtitle_codec_name), nullptr, "force subtitle decoder", "decoder_name"},
    {"vcodec", OPT_HAS_ARG | OPT_STRING | OPT_EXPERT, S(video_codec_name), nullptr, "force video decoder", "decoder_name"},
    {"autorotate", OPT_BOOL, F(autorotate), nullptr, "automatically rotate video", ""},
};

#undef F
#undef S
#undef H

// A table row by the name before any ":".
const OptionRow *findOption(const char *name)
{
    // Only the part before the first colon is compared, and at its exact length, so "codec:v"
    // finds "codec" while "cod" finds nothing. The first matching row wins.
    const char *colon = std::strchr(name, ':');
    const size_t len = colon ? size_t(colon - name) : std::strlen(name);
    for (const OptionRow &row : kOptions) {
        if (std::strlen(row.name) == len && !std::strncmp(row.name, name, len))
            return &row;
    }
    return nullptr;
}

// A non-option entry: the input name ("-" reads standard input).
void optInputFile(const char *arg)
{
    // A later input name replaces an earlier one; "-" becomes FFmpeg's pipe: protocol, which reads
    // standard input.
    g_options.input_filename = std::strcmp(arg, "-") ? arg : "pipe:";
}

int writeOption(const OptionRow &row, const char *opt, const char *arg)
{
    // The checks run in this order, so a row is handled by the first kind flag that matches. The
    // dummy row i takes nothing, and the entry after it falls through to the input name.
    if (row.flags & OPT_DUMMY)
        return 0;
    if (row.flags & OPT_STRING) {
        g_options.*row.textField = arg;
        return 0;
    }
    if (row.flags & OPT_BOOL) {
        // Flag rows arrive here with "1" from parseOption, so atoi stores 1; the "no" forms are
        // set to 0 in parseOption and never get here.
        g_options.*row.intField = std::atoi(arg);
        return 0;
    }
    if (row.flags & OPT_INT) {
        if (!row.intField) {   // rdftspeed: milliseconds, kept in seconds
            int ms = 0;
            // For "50" this stores 0.05; text that is not a whole number leaves rdftspeed
            // unchanged.
            const int ret = parseInt(opt, arg, INT_MIN, INT_MAX, &ms);
            if (ret >= 0)
                g_options.rdftspeed = ms / 1000.0;
            return ret;
        }
        return parseInt(opt, arg, INT_MIN, INT_MAX, &(g_options.*row.intField));
    }
    // Only OPT_FUNC rows are left by now; the handler logs its own cause, and this line adds which
    // value and option failed.
    const int ret = row.handler(opt, arg);
    if (ret < 0)
        av_log(nullptr, AV_LOG_ERROR, "Failed to set value '%s' for option '%s': %s\n", arg, opt,
               play_error_text(ret).c_str());
    return ret;
}

// One option at argv[i]; the count of entries it took, or a negative code.
int parseOption(const char *opt, const char *arg)
{
    const OptionRow *row = findOption(opt);
    // The exact name wins over the negated form, so "nodisp" is its own option, while "noan"
    // clears an and takes one entry. Negation applies only to flag rows, not to the dummy i.
    if (!row && !std::strncmp(opt, "no", 2)) {
        const OptionRow *negated = findOption(opt + 2);
        if (negated && (negated->flags & OPT_BOOL) && !(negated->flags & OPT_DUMMY)) {
            g_options.*negated->intField = 0;
            return 1;
        }
    }
    if (!row)
        row = findOption("default");
    if (!(row->flags & OPT_HAS_ARG)) {
        // An option without an argument takes only its own entry; a failing handler, such as
        // report's, comes back as -1 rather than its code.
        return writeOption(*row, opt, "1") < 0 ? -1 : 1;
    }
    // An option that takes an argument but is the last entry of argv gets null and fails here.
    if (!arg) {
        av_log(nullptr, AV_LOG_ERROR, "Missing argument for option '%s'\n", opt);
        return AVERROR(EINVAL);
    }
    int ret = 0;
    // optDefault is called directly, not through writeOption, so that an unknown name gets its own
    // message.
    if (row == findOption("default")) {
        ret = optDefault(opt, arg);
        if (ret == AVERROR_OPTION_NOT_FOUND) {
            av_log(nullptr, AV_LOG_ERROR, "Unrecognized option '%s'\n", opt);
            return ret;
        }
        if (ret < 0) {
            av_log(nullptr, AV_LOG_ERROR, "Failed to set value '%s' for option '%s': %s\n", arg,
                   opt, play_error_text(ret).c_str());
            return ret;
        }
        return 2;
    }
    ret = writeOption(*row, opt, arg);
    // An option with an argument takes two entries, which tells play_parse_options to skip over
    // the argument.
    return ret < 0 ? ret : 2;
}

// Log level and report are taken before the rest, so they cover its lines.
int prescanOptions(int argc, char **argv)
{
    // Runs before the main walk, so loglevel, v and hide_banner take effect for every line the
    // walk prints; the main walk sees these options and applies them again.
    for (int i = 1; i < argc; ++i) {
        const char *entry = argv[i];
        if (!std::strcmp(entry, "--"))
            break;
        if (entry[0] != '-' || !entry[1])
            continue;
        const char *name = entry + 1;
        // A trailing -loglevel without a value is passed over here and fails later in the main
        // walk.
        if ((!std::strcmp(name, "loglevel") || !std::strcmp(name, "v")) && i + 1 < argc) {
            const int ret = optLoglevel(name, argv[i + 1]);
            if (ret < 0)
                return ret;
        } else if (!std::strcmp(name, "hide_banner")) {
            g_options.hide_banner = 1;
        }
    }
    bool report = false;
    // report is looked for separately, up to "--". FFREPORT in the environment also turns it on by
    // its mere presence; its content is not read.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--"); ++i)
        report = report || !std::strcmp(argv[i], "-report");
    if (report || std::getenv("FFREPORT"))
        return optReport("report", nullptr);
    return 0;
}

void printOptions(unsigned required, unsigned refused)
{
    for (const OptionRow &row : kOptions) {
        // A row is listed when it has every bit of required and none of refused: (0, OPT_EXPERT)
        // gives the main list and (OPT_EXPERT, 0) the advanced one.
        if ((row.flags & required) != required || (row.flags & refused))
            continue;
        char line[128];
        // The argument name is shown only for rows that take one, as in "-x width", and an empty
        // argname drops the space; "-fs" prints bare.
        std::snprintf(line, sizeof line, "-%s%s%s", row.name,
                      (row.argname && *row.argname && (row.flags & OPT_HAS_ARG)) ? " " : "",
                      (row.argname && (row.flags & OPT_HAS_ARG)) ? row.argname : "");
        av_log(nullptr, AV_LOG_INFO, "%-17s  %s\n", line, row.help ? row.help : "");
    }
    av_log(nullptr, AV_LOG_INFO, "\n");
}

void printClassOptions(const AVClass *cls)
{
    // Only the class's decoding parameters are printed; a class without options prints nothing.
    if (cls && cls->option)
        av_opt_show2(&cls, nullptr, AV_OPT_FLAG_DECODING_PARAM, 0);
}

} // namespace playoptions
} // namespace

PlayOptions &play_options()
{
    // Hands out the same instance that every parse writes into.
    return playoptions::g_options;
}

PlayOptionContexts &play_option_contexts()
{
    return playoptions::g_contexts;
}

int play_parse_options(int argc, char **argv)
{
    // A failing log level or report in the prescan ends the parse before any other option is
    // applied.
    int ret = playoptions::prescanOptions(argc, argv);
    if (ret < 0)
        return ret;
    bool optionsEnded = false;
    // Example: for "prog -ss 10 in.mp4" the entry -ss moves i to 2, parseOption returns 2 and i
    // becomes 3, so "10" is skipped and in.mp4 is taken as the input.
    for (int i = 1; i < argc;) {
        const char *entry = argv[i++];
        // A lone "-" is not an option and goes to optInputFile; after "--" every entry is an input
        // name, even one starting with a dash.
        if (!optionsEnded && entry[0] == '-' && entry[1]) {
            if (!std::strcmp(entry, "--")) {
                optionsEnded = true;
                continue;
            }
            ret = playoptions::parseOption(entry + 1, i < argc ? argv[i] : nullptr);
            // The first failing option ends the parse; values already written stay in the global
            // options until play_reset_options.
            if (ret < 0)
                return ret;
            i += ret - 1;
        } else {
            playoptions::optInputFile(entry);
        }
    }
    return 0;
}

void play_free_option_contexts(PlayOptionContexts &contexts)
{
    // av_dict_free sets each pointer back to null, so freeing twice or freeing empty contexts does
    // nothing more.
    av_dict_free(&contexts.sws_dict);
    av_dict_free(&contexts.swr_opts);
    av_dict_free(&contexts.format_opts);
    av_dict_free(&contexts.codec_opts);
}

void play_reset_options()
{
    // Restores every default of PlayOptions, frees the four dictionaries and empties the shared
    // video filter list, so the next parse starts from scratch.
    playoptions::g_options = PlayOptions();
    play_free_option_contexts(playoptions::g_contexts);
    play_video_filters().clear();
}

int play_filter_codec_opts(AVDictionary *codecOpts, int codecId, AVFormatContext *s,
                           AVStream *st, const AVCodec *codec, AVDictionary **out)
{
    *out = nullptr;
    // Starts from decoding parameters and adds the flag of the stream's media type, so options
    // meant only for another media type are not found.
    int flags = AV_OPT_FLAG_DECODING_PARAM;
    char prefix = 0;
    const AVClass *cc = avcodec_get_class();
    // A codec passed in is used as is; otherwise the default decoder for the id is looked up. With
    // none found, every entry that fits the stream is passed on unchanged.
    if (!codec)
        codec = avcodec_find_decoder(AVCodecID(codecId));
    switch (st->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO: prefix = 'v'; flags |= AV_OPT_FLAG_VIDEO_PARAM; break;
    case AVMEDIA_TYPE_AUDIO: prefix = 'a'; flags |= AV_OPT_FLAG_AUDIO_PARAM; break;
    case AVMEDIA_TYPE_SUBTITLE: prefix = 's'; flags |= AV_OPT_FLAG_SUBTITLE_PARAM; break;
    default: break;
    }
    const AVDictionaryEntry *t = nullptr;
    // AV_DICT_IGNORE_SUFFIX with an empty key visits every entry in turn.
    while ((t = av_dict_get(codecOpts, "", t, AV_DICT_IGNORE_SUFFIX))) {
        std::string key = t->key;
        const size_t colon = key.find(':');
        if (colon != std::string::npos) {
            // A key with a specifier applies only to matching streams: "threads:a" on a video
            // stream gives 0 and is skipped, while on an audio stream the key is cut to "threads".
            // An invalid specifier fails the whole call and frees what was gathered.
            const int match = avformat_match_stream_specifier(s, st, key.c_str() + colon + 1);
            if (match < 0) {
                av_log(s, AV_LOG_ERROR, "Invalid stream specifier: %s.\n", key.c_str() + colon + 1);
                av_dict_free(out);
                return match;
            }
            if (!match)
                continue;
            key.resize(colon);
        }
        const AVClass *priv = codec ? codec->priv_class : nullptr;
        // An entry is kept under its own name when it is a generic codec option for this media,
        // when no codec is known, or when it is a private option of the codec. Otherwise a key
        // starting with the stream's media letter, such as "vX" on a video stream, is stored as
        // "X" when that is a codec option. Anything else is dropped for this stream.
        if (av_opt_find(&cc, key.c_str(), nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ) || !codec
            || (priv && av_opt_find(&priv, key.c_str(), nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ)))
            av_dict_set(out, key.c_str(), t->value, 0);
        else if (key[0] == prefix
                 && av_opt_find(&cc, key.c_str() + 1, nullptr, flags, AV_OPT_SEARCH_FAKE_OBJ))
            av_dict_set(out, key.c_str() + 1, t->value, 0);
    }
    return 0;
}

int play_find_stream_info_opts(AVFormatContext *s, AVDictionary *codecOpts, AVDictionary ***out)
{
    *out = nullptr;
    // No streams: no array is made and *out stays null.
    if (!s->nb_streams)
        return 0;
    // One dictionary per stream, in stream order; on success the caller owns the array and each
    // dictionary in it.
    auto **opts = static_cast<AVDictionary **>(av_calloc(s->nb_streams, sizeof(AVDictionary *)));
    if (!opts) {
        av_log(nullptr, AV_LOG_ERROR, "Could not alloc memory for stream options.\n");
        return AVERROR(ENOMEM);
    }
    for (unsigned i = 0; i < s->nb_streams; ++i) {
        const int ret = play_filter_codec_opts(codecOpts, s->streams[i]->codecpar->codec_id, s,
                                               s->streams[i], nullptr, &opts[i]);
        if (ret < 0) {
            // On failure the dictionaries of the earlier streams and the array are freed, leaving
            // *out null.
            for (unsigned j = 0; j < i; ++j)
                av_dict_free(&opts[j]);
            av_freep(&opts);
            return ret;
        }
    }
    *out = opts;
    return 0;
}

std::string play_error_text(int err)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, text, sizeof text);
    // Returned by value, so the text outlives the local buffer.
    return text;
}

void play_show_usage_text()
{
    av_log(nullptr, AV_LOG_INFO, "Simple media player\n");
    av_log(nullptr, AV_LOG_INFO, "usage: %s [options] input_file\n", playoptions::kProgramName);
    av_log(nullptr, AV_LOG_INFO, "\n");
    av_log(nullptr, AV_LOG_INFO, "Main options:\n");
    // The expert bit splits the table between the two lists, so each row appears in exactly one of
    // them.
    playoptions::printOptions(0, playoptions::OPT_EXPERT);
    av_log(nullptr, AV_LOG_INFO, "Advanced options:\n");
    playoptions::printOptions(playoptions::OPT_EXPERT, 0);
    // Then the decoding options of the codec, format and filter classes.
    playoptions::printClassOptions(avcodec_get_class());
    playoptions::printClassOptions(avformat_get_class());
    playoptions::printClassOptions(avfilter_get_class());
}
