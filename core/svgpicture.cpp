#include "svgpicture.h"

#include <initializer_list>
#include <map>
#include <string_view>
#include <tuple>

namespace {

// Six significant digits without trailing zeros, the way "%.6g" writes the
// sizes and places in a picture; written out here because printf's
// machinery would be a third of the browser's module.
std::string Number(double value)
{
    std::string text;
    if (value < 0) {
        text += '-';
        value = -value;
    }
    int decimals = 5;
    for (double bound = 10; value >= bound && decimals > 0; bound *= 10)
        --decimals;
    for (double bound = 1; value > 0 && value < bound && decimals < 15; bound /= 10)
        ++decimals;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const auto scaled = static_cast<long long>(value * double(scale) + 0.5);
    text += std::to_string(scaled / scale);
    std::string fraction = decimals > 0 ? std::to_string(scaled % scale) : std::string();
    fraction.insert(0, std::size_t(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

std::string ColorName(Color color)
{
    constexpr char Digits[] = "0123456789abcdef";
    std::string name = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        name += Digits[(color.Rgb() >> shift) & 0xf];
    return name;
}

void Append(std::string &text, std::initializer_list<std::string_view> parts)
{
    for (const std::string_view part : parts)
        text.append(part);
}

std::string Escaped(const std::string &text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The colour a picture is mostly made of; the lowest colour value wins a tie,
// so the same picture always gives the same document.
Color MostFrequentColor(const std::vector<Color> &pixels)
{
    std::map<std::uint32_t, int> counts;
    for (const Color &pixel : pixels)
        ++counts[pixel.Rgb()];
    std::uint32_t most = 0;
    int mostCount = -1;
    for (const auto &[rgb, count] : counts) {
        if (count > mostCount) {
            most = rgb;
            mostCount = count;
        }
    }
    return Color::FromRgb(most);
}

struct Block
{
    int left, top, width, height;
    std::uint32_t rgb;
};

// Every pixel that is not the background, as whole-pixel rectangles per
// colour: runs along each row, merged with the same run in the row below,
// so a frame's side is one rectangle.
std::map<std::uint32_t, std::vector<Block>> Shapes(int width, int height, const std::vector<Color> &pixels,
                                                   Point offset, Color background)
{
    std::vector<Block> blocks;
    std::map<std::tuple<int, int, std::uint32_t>, std::size_t> growing; // (left, width, colour) -> block
    for (int y = 0; y < height; ++y) {
        const Color *row = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width;) {
            const Color color = row[x];
            int end = x + 1;
            while (end < width && row[end] == color)
                ++end;
            if (color != background) {
                const auto key = std::make_tuple(x, end - x, color.Rgb());
                const auto found = growing.find(key);
                if (found != growing.end() && blocks[found->second].top + blocks[found->second].height == y) {
                    ++blocks[found->second].height;
                } else {
                    growing[key] = blocks.size();
                    blocks.push_back({x, y, end - x, 1, color.Rgb()});
                }
            }
            x = end;
        }
    }
    std::map<std::uint32_t, std::vector<Block>> shapes;
    for (Block block : blocks) {
        block.left += offset.x;
        block.top += offset.y;
        shapes[block.rgb].push_back(block);
    }
    return shapes;
}

} // namespace

SvgPicture::SvgPicture(int width, int height, Color face, int dpi)
    : width_(width), height_(height), face_(face), dpi_(dpi > 0 ? dpi : 96)
{
}

void SvgPicture::AddImage(Point topLeft, int width, int height, std::vector<Color> pixels)
{
    if (width > 0 && height > 0 && pixels.size() == std::size_t(width) * std::size_t(height))
        images_.push_back({topLeft, width, height, std::move(pixels)});
}

void SvgPicture::AddBar(Rect rect, Color color)
{
    bars_.push_back({rect, color});
}

void SvgPicture::AddLabel(Label label)
{
    labels_.push_back(std::move(label));
}

std::string SvgPicture::Text() const
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto inches = [this](int pixels) { return Number(pixels / double(dpi_)) + "in"; };
    Append(svg, {"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"", inches(width_),
                 "\" height=\"", inches(height_), "\" viewBox=\"0 0 ", std::to_string(width_), " ",
                 std::to_string(height_), "\">\n"});
    svg += "    <title>Vendrik</title>\n";
    const auto rect = [&svg](Rect area, Color color) {
        Append(svg, {"    <rect x=\"", std::to_string(area.x), "\" y=\"", std::to_string(area.y), "\" width=\"",
                     std::to_string(area.width), "\" height=\"", std::to_string(area.height), "\" fill=\"",
                     ColorName(color), "\"/>\n"});
    };
    rect({0, 0, width_, height_}, face_);
    for (const Image &image : images_) {
        const Color background = MostFrequentColor(image.pixels);
        rect({image.topLeft.x, image.topLeft.y, image.width, image.height}, background);
        for (const auto &[rgb, blocks] : Shapes(image.width, image.height, image.pixels, image.topLeft, background)) {
            std::string path;
            for (const Block &block : blocks) {
                const std::string width = std::to_string(block.width);
                Append(path, {"M", std::to_string(block.left), " ", std::to_string(block.top), "h", width, "v",
                              std::to_string(block.height), "h-", width, "z"});
            }
            Append(svg, {"    <path d=\"", path, "\" fill=\"", ColorName(Color::FromRgb(rgb)), "\"/>\n"});
        }
    }
    for (const Bar &bar : bars_)
        rect(bar.rect, bar.color);
    for (const Label &label : labels_) {
        Append(svg, {"    <text x=\"", Number(label.x), "\" y=\"", Number(label.baseline), "\" font-family=\"",
                     Escaped(label.fontFamily), "\" font-size=\"", Number(label.pixelSize), "\""});
        if (label.bold)
            svg += " font-weight=\"bold\"";
        Append(svg, {" fill=\"", ColorName(label.color), "\">", Escaped(label.text), "</text>\n"});
    }
    svg += "</svg>\n";
    return svg;
}
