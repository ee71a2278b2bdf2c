// contact-sheet: renders every .svg/.png of a folder into one labelled PNG grid.
//
// Usage: contact-sheet [--dir DIR] [--out FILE] [--cell PX] [--cols N] [--match TEXT]
//                      [--scale S] [--bg dark|light|check]
// SVGs are rasterised by SDL_image (the same reader the game uses). A sprite larger than a
// cell is re-rasterised at the fitted size rather than shrunk, so the sheet shows what the
// reader really draws at that size; --scale S draws every sprite at S times its native size
// (capped by the cell) to judge it at phone size. Exits non-zero when a file cannot be read or
// draws nothing, so it doubles as a check of the sprite folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Labels are optional: if this font cannot be opened, the sheet is still made, without text and
// without room for it.
const char* const kFontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Command-line settings of one run.
struct Options {
    std::filesystem::path dir = std::filesystem::path(TW_SOURCE_DIR) / "assets" / "Sprite";
    std::filesystem::path out = "contact-sheet.png";
    // Side of the square area for the sprite itself; padding and label lines are added around it.
    int cell = 200;
    int cols = 0;        // 0: chosen from the count
    double scale = 0.0;  // 0: fit to cell
    std::string match;
    // Not validated: any word other than "dark" or "light" gives the checkerboard.
    std::string bg = "check";
};

void Usage() {
    std::fprintf(stderr,
                 "usage: contact-sheet [--dir DIR] [--out FILE] [--cell PX] [--cols N] "
                 "[--match TEXT] [--scale S] [--bg dark|light|check]\n");
}

// A false result makes main print the usage and exit with 2, for --help as well. Numbers are
// clamped rather than rejected: atoi and atof give 0 for text that is no number, so "--cell abc"
// means 32, "--cols abc" means 1 and "--scale abc" means fit to cell. Likewise "--cols 0" gives
// one column, not the automatic count.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return false;
        // Every option past this point takes a value, so a last argument standing alone is an
        // error.
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--dir") {
            options.dir = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--cell") {
            options.cell = std::max(32, std::atoi(value.c_str()));
        } else if (arg == "--cols") {
            options.cols = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--scale") {
            options.scale = std::max(0.0, std::atof(value.c_str()));
        } else if (arg == "--match") {
            options.match = value;
        } else if (arg == "--bg") {
            options.bg = value;
        } else {
            return false;
        }
    }
    return true;
}

// Looks at the folder itself, not at subfolders. Extensions and the match text are case-sensitive,
// so "a.PNG" is skipped. A folder that cannot be opened gives an empty list, which main reports.
std::vector<std::filesystem::path> CollectSprites(const Options& options) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(options.dir, error)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        std::string stem = entry.path().stem().string();
        if (!options.match.empty() && stem.find(options.match) == std::string::npos) continue;
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps each sprite's place the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Loads a sprite so that it fits a box of maxW x maxH; returns its native size too.
SDL_Surface* LoadFitted(const std::filesystem::path& file, int maxW, int maxH, double scale,
                        int& nativeW, int& nativeH) {
    // The caller owns the returned surface and must free it. The native load comes first even for
    // an SVG, because the fitted size is worked out from its dimensions.
    SDL_Surface* native = IMG_Load(file.string().c_str());
    if (!native) return nullptr;
    nativeW = native->w;
    nativeH = native->h;
    // The tighter side decides: 400x300 in a 200x200 box gives min(0.5, 0.67) = 0.5, hence
    // 200x150.
    double fit =
        std::min(static_cast<double>(maxW) / native->w, static_cast<double>(maxH) / native->h);
    // The cell still caps a requested scale: a 50x50 sprite in a 200 cell has a fit of 4, so scale
    // 2 gives 100x100 and scale 8 gives 200x200.
    if (scale > 0.0) fit = std::min(fit, scale);
    // Without a requested scale, small sprites keep their native size and are not enlarged.
    if (fit >= 1.0 && scale <= 0.0) return native;
    // Keeps very thin sprites at least one pixel thick: 1000x2 at 0.2 would otherwise be 200x0.
    int w = std::max(1, static_cast<int>(native->w * fit));
    int h = std::max(1, static_cast<int>(native->h * fit));
    if (file.extension() == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        // This call does not close the stream, so it is closed here. If it fails, the code falls
        // through to scaling the native pixels.
        SDL_Surface* sized = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (sized) {
            SDL_FreeSurface(native);
            return sized;
        }
    }
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // With blending off, the alpha values are copied as they are instead of being mixed into the
    // empty target.
    SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(native, nullptr, scaled, nullptr);
    SDL_FreeSurface(native);
    return scaled;
}

// True when every pixel is fully transparent: the reader drew nothing of the file.
bool IsBlank(SDL_Surface* sprite) {
    // In this format the bytes lie in memory as R, G, B, A on every platform, so alpha is at
    // offset 3 of each pixel. A failed conversion counts as not blank.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(sprite, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool blank = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && blank; ++y) {
        // Rows are stepped by pitch, which may be larger than four times the width.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                blank = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return blank;
}

void FillBackground(SDL_Surface* sheet, const std::string& bg) {
    const SDL_PixelFormat* format = sheet->format;
    if (bg == "dark" || bg == "light") {
        Uint8 v = bg == "dark" ? 40 : 235;
        // The slight blue tint cannot overflow a byte: the larger value is 235 + 8 = 243.
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(format, v, v, v + 8, 255));
        return;
    }
    const int square = 16;
    Uint32 a = SDL_MapRGBA(format, 200, 200, 205, 255);
    Uint32 b = SDL_MapRGBA(format, 150, 150, 158, 255);
    for (int y = 0; y < sheet->h; y += square) {
        for (int x = 0; x < sheet->w; x += square) {
            SDL_Rect r{x, y, square, square};
            // Neighbouring squares differ in the parity of column plus row: (16, 0) gives 1 and
            // takes a, (16, 16) gives 2 and takes b. Squares that stick out at the right or bottom
            // edge are clipped by SDL.
            SDL_FillRect(sheet, &r, ((x / square + y / square) % 2) ? a : b);
        }
    }
}

void DrawLabel(TTF_Font* font, SDL_Surface* sheet, const std::string& text, int x, int y,
               int width) {
    // Callers need not check whether a font was loaded.
    if (!font) return;
    SDL_Color ink{255, 255, 255, 255};
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), ink);
    if (!label) return;
    SDL_Rect plate{x, y, width, label->h};
    SDL_FillRect(sheet, &plate, SDL_MapRGBA(sheet->format, 20, 20, 30, 255));
    // Text wider than the plate starts at its left edge and loses its right end; narrower text is
    // centred. On a plate of 210, a label of 250 is cut to 210, and one of 100 starts 55 in.
    SDL_Rect src{0, 0, std::min(label->w, width), label->h};
    SDL_Rect dst{x + std::max(0, (width - label->w) / 2), y, src.w, src.h};
    SDL_BlitSurface(label, &src, sheet, &dst);
    SDL_FreeSurface(label);
}

}  // namespace

// Exits with 2 for bad arguments, 1 when there is nothing to draw, SDL or the sheet fails, a
// sprite is unreadable or blank, or the output cannot be written, and 0 otherwise. A bad sprite
// does not stop the run, so the sheet still shows the rest.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    std::vector<std::filesystem::path> files = CollectSprites(options);
    if (files.empty()) {
        std::fprintf(stderr, "contact-sheet: no .svg/.png in %s\n", options.dir.string().c_str());
        return 1;
    }
    // No SDL subsystem is started, as all drawing goes to surfaces in memory and needs no display.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "contact-sheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = nullptr;
    if (TTF_Init() == 0) font = TTF_OpenFont(kFontPath, 13);

    const int count = static_cast<int>(files.size());
    int cols = options.cols;
    // Aims at a roughly square grid: 30 files give ceil(5.48) = 6 columns and (30 + 5) / 6 = 5
    // rows. With 200 files the limit of 12 applies, giving 17 rows.
    if (cols == 0) cols = std::clamp(static_cast<int>(std::ceil(std::sqrt(count * 1.0))), 1, 12);
    const int rows = (count + cols - 1) / cols;
    const int labelH = font ? TTF_FontLineSkip(font) : 0;
    const int pad = 6;
    const int cellW = options.cell + 2 * pad;
    // Two label lines are reserved below the sprite, for its name and its size.
    const int cellH = options.cell + 2 * pad + 2 * labelH;

    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: sheet too large: %s\n", SDL_GetError());
        return 1;
    }
    FillBackground(sheet, options.bg);

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const int x = (i % cols) * cellW;
        const int y = (i / cols) * cellH;
        int nativeW = 0;
        int nativeH = 0;
        SDL_Surface* sprite =
            LoadFitted(files[i], options.cell, options.cell, options.scale, nativeW, nativeH);
        std::string name = files[i].stem().string();
        std::string size = "FAILED";
        // A blank sprite counts as failed but still goes through the drawing below, so its label
        // shows its native size; "FAILED" stays only where loading failed.
        if (sprite && IsBlank(sprite)) {
            ++failures;
            std::fprintf(stderr, "contact-sheet: %s: nothing drawn\n", files[i].string().c_str());
        }
        if (sprite) {
            // Needed for the background to show through transparent pixels.
            SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
            // Centres the sprite in the padded area: 200x150 in a 200 cell lands at x + 6, y + 31.
            SDL_Rect dst{x + pad + (options.cell - sprite->w) / 2,
                         y + pad + (options.cell - sprite->h) / 2, sprite->w, sprite->h};
            SDL_BlitSurface(sprite, nullptr, sheet, &dst);
            SDL_FreeSurface(sprite);
            size = std::to_string(nativeW) + "x" + std::to_string(nativeH);
        } else {
            ++failures;
            std::fprintf(stderr, "contact-sheet: %s: %s\n", files[i].string().c_str(),
                         IMG_GetError());
        }
        DrawLabel(font, sheet, name, x + 1, y + cellH - 2 * labelH - 1, cellW - 2);
        DrawLabel(font, sheet, size, x + 1, y + cellH - labelH - 1, cellW - 2);
    }

    int result = 0;
    if (IMG_SavePNG(sheet, options.out.string().c_str()) != 0) {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", options.out.string().c_str(),
                     IMG_GetError());
        result = 1;
    } else {
        std::printf("contact-sheet: %d sprites (%d failed) -> %s\n", count, failures,
                    options.out.string().c_str());
    }
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    // A sheet that was written successfully still ends with 1 when any sprite failed.
    return failures > 0 ? 1 : result;
}
