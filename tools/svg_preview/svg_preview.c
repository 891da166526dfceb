/*
 * svg_preview: look at the game's SVG art through the same rasteriser the game uses
 * (SDL2_image's built-in nanosvg).
 *
 *   svg_preview IN.svg WIDTH HEIGHT OUT.png
 *       rasterise one SVG at WIDTH x HEIGHT and save it as a PNG.
 *
 *   svg_preview --compose OUT.png WIDTH HEIGHT < LIST
 *       compose a picture of WIDTH x HEIGHT (transparent to start). Each line of LIST is
 *           FILE.svg W H X Y [SCALE [FLIP [ALPHA]]]
 *       FILE is rasterised at W x H, scaled by SCALE (default 1), mirrored horizontally when
 *       FLIP is 1, drawn at opacity ALPHA (0..1, default 1) with its top-left corner at X, Y.
 *       Lines starting with '#' are skipped.
 *
 * Build: cc tools/svg_preview/svg_preview.c $(pkg-config --cflags --libs SDL2_image sdl2) -o /tmp/svg_preview
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *load_svg(const char *path, int w, int h)
{
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "svg_preview: cannot open %s: %s\n", path, SDL_GetError());
        return NULL;
    }
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        fprintf(stderr, "svg_preview: cannot rasterise %s: %s\n", path, IMG_GetError());
        return NULL;
    }
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

static void mirror(SDL_Surface *s)
{
    Uint32 *px = (Uint32 *)s->pixels;
    int pitch = s->pitch / 4;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w / 2; ++x) {
            Uint32 t = px[y * pitch + x];
            px[y * pitch + x] = px[y * pitch + s->w - 1 - x];
            px[y * pitch + s->w - 1 - x] = t;
        }
}

static int single(const char *in, int w, int h, const char *out)
{
    SDL_Surface *s = load_svg(in, w, h);
    if (!s)
        return 1;
    int rc = IMG_SavePNG(s, out) == 0 ? 0 : 1;
    if (rc)
        fprintf(stderr, "svg_preview: cannot write %s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}

static int compose(const char *out, int w, int h)
{
    SDL_Surface *canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas)
        return 1;
    SDL_FillRect(canvas, NULL, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    char line[2048];
    int lineno = 0;
    while (fgets(line, sizeof line, stdin)) {
        ++lineno;
        if (line[0] == '#' || line[0] == '\n')
            continue;
        char file[1024];
        int sw, sh, flip = 0;
        double x, y, scale = 1.0, alpha = 1.0;
        int n = sscanf(line, "%1023s %d %d %lf %lf %lf %d %lf", file, &sw, &sh, &x, &y, &scale, &flip, &alpha);
        if (n < 5) {
            fprintf(stderr, "svg_preview: bad line %d\n", lineno);
            continue;
        }
        SDL_Surface *s = load_svg(file, sw, sh);
        if (!s)
            continue;
        if (flip)
            mirror(s);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(s, (Uint8)(alpha < 0 ? 0 : alpha > 1 ? 255 : alpha * 255));
        SDL_Rect dst = {(int)x, (int)y, (int)(sw * scale + 0.5), (int)(sh * scale + 0.5)};
        if (scale == 1.0)
            SDL_BlitSurface(s, NULL, canvas, &dst);
        else
            SDL_BlitScaled(s, NULL, canvas, &dst);
        SDL_FreeSurface(s);
    }
    int rc = IMG_SavePNG(canvas, out) == 0 ? 0 : 1;
    SDL_FreeSurface(canvas);
    return rc;
}

int main(int argc, char **argv)
{
    if (argc == 5 && strcmp(argv[1], "--compose") == 0)
        return compose(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (argc == 5)
        return single(argv[1], atoi(argv[2]), atoi(argv[3]), argv[4]);
    fprintf(stderr,
            "usage: svg_preview IN.svg WIDTH HEIGHT OUT.png\n"
            "       svg_preview --compose OUT.png WIDTH HEIGHT < LIST\n");
    return 2;
}
