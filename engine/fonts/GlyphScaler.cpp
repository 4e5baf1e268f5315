/*
 * Resizes a glyph's picture with an area filter that works along rows only. scaleGlyphBitmap runs
 * it for the width, transposes, runs it again for the height and transposes back. Samples stay
 * floats through both passes, so rounding to bytes happens once, at the end. The checks come
 * before the first write to the bitmap, so a refused glyph keeps its old state.
 */
#include "fonts/GlyphScaler.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// Every row of `width` pixels stretched or shrunk to `newWidth`.
std::vector<float> resampleRows(const std::vector<float>& in, int width, int height, int channels, int newWidth) {
    std::vector<float> out(static_cast<size_t>(newWidth) * height * channels, 0.0f);
    const double step = static_cast<double>(width) / newWidth;
    for (int x = 0; x < newWidth; ++x) {
        const double start = x * step;
        const double end = start + step;
        for (int from = static_cast<int>(start); from < width && from < end; ++from) {
            // The share of the new pixel that source pixel `from` fills; the shares of one new
            // pixel add up to about 1. Shrinking 3 pixels to 2 gives a step of 1.5, so new pixel 0
            // takes 1/1.5 of pixel 0 and 0.5/1.5 of pixel 1.
            const double weight = (std::min(end, from + 1.0) - std::max(start, static_cast<double>(from))) / step;
            if (weight <= 0.0) continue;
            for (int y = 0; y < height; ++y)
                for (int c = 0; c < channels; ++c)
                    out[(static_cast<size_t>(y) * newWidth + x) * channels + c] +=
                        static_cast<float>(weight) * in[(static_cast<size_t>(y) * width + from) * channels + c];
        }
    }
    return out;
}

std::vector<float> transpose(const std::vector<float>& in, int width, int height, int channels) {
    std::vector<float> out(in.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                out[(static_cast<size_t>(x) * height + y) * channels + c] =
                    in[(static_cast<size_t>(y) * width + x) * channels + c];
    return out;
}

long scaledLength(int length, float factor) {
    return std::max(1L, std::lround(static_cast<double>(length) * factor));
}

} // namespace

bool scaleGlyphBitmap(float factor, GlyphBitmap* bitmap) {
    // Tested by negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return false;
    const bool empty = bitmap->width <= 0 || bitmap->height <= 0;
    const long wide = empty ? 0 : scaledLength(bitmap->width, factor);
    const long high = empty ? 0 : scaledLength(bitmap->height, factor);
    if (wide > largestScaledSide || high > largestScaledSide) return false;
    bitmap->advance *= factor;
    bitmap->left = static_cast<int>(std::lround(bitmap->left * factor));
    bitmap->top = static_cast<int>(std::lround(bitmap->top * factor));
    // A glyph without a picture still has its advance and bearings scaled.
    if (empty) return true;
    const int channels = bitmap->channels();
    const int width = static_cast<int>(wide);
    const int height = static_cast<int>(high);
    std::vector<float> samples(bitmap->pixels.begin(), bitmap->pixels.end());
    samples = resampleRows(samples, bitmap->width, bitmap->height, channels, width);
    samples = transpose(samples, width, bitmap->height, channels);
    samples = resampleRows(samples, bitmap->height, width, channels, height);
    samples = transpose(samples, height, width, channels);
    bitmap->pixels.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        bitmap->pixels[i] = static_cast<uint8_t>(std::clamp(std::lround(samples[i]), 0L, 255L));
    // Both passes above read the old sizes, so the new ones are stored last.
    bitmap->width = width;
    bitmap->height = height;
    return true;
}

} // namespace cocos2d
