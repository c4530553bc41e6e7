#pragma once
// The frame area of the segment the decoder writes and the preview reads
// (framesegment.h: named shared memory keyed by the stream address, written
// and read under the segment's lock). All integers are 32-bit signed in
// native byte order; offsets count from the start of the frame area.
//
//   offset 0   frame width in pixels   (0 while no frame has been written)
//   offset 4   frame height in pixels
//   offset 8   frame counter, raised by one for every frame written
//   offset 12  pixel rows, top row first, RGB888 (red, green, blue bytes);
//              each row takes frameStride(width) bytes
//
// The area's size is fixed when the segment is created; a reader must check
// that the rows the header announces fit into it.

#include <cstdint>

namespace FrameLayout {

constexpr int kWidthOffset = 0;
constexpr int kHeightOffset = 4;
constexpr int kCounterOffset = 8;
constexpr int kPixelOffset = 12;

// Width × 3 rounded up to a multiple of 4; 0 for a width that cannot be a frame.
constexpr int64_t frameStride(int64_t width)
{
    return width <= 0 ? 0 : (width * 3 + 3) / 4 * 4;
}

// Bytes a segment needs for one frame of width × height, header included.
constexpr int64_t segmentBytes(int64_t width, int64_t height)
{
    return width <= 0 || height <= 0 ? 0 : kPixelOffset + height * frameStride(width);
}

// True when a frame of width × height lies whole inside a segment of the given size.
constexpr bool fitsSegment(int64_t width, int64_t height, int64_t segmentSize)
{
    return width > 0 && height > 0 && width <= (int64_t(1) << 20) && height <= (int64_t(1) << 20)
           && segmentBytes(width, height) <= segmentSize;
}

} // namespace FrameLayout
