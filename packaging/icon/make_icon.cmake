# Makes the game's icon, one square SVG, from the game's own art: a clownfish and a star on a tile of water.
#   cmake -DART=<data/art> -DOUT=<icon.svg> -P make_icon.cmake
# Each piece keeps its drawing; its gradient ids get a prefix of their own so that the pieces cannot clash.
if(NOT ART OR NOT OUT)
  message(FATAL_ERROR "make_icon.cmake needs -DART=folder -DOUT=file")
endif()

# The inside of one art file, its ids prefixed, placed at X Y scaled by SCALE.
function(icon_piece file prefix x y scale out_var)
  file(READ ${file} svg)
  string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" svg "${svg}")
  string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" svg "${svg}")
  string(REPLACE "id=\"" "id=\"${prefix}" svg "${svg}")
  string(REPLACE "url(#" "url(#${prefix}" svg "${svg}")
  string(REPLACE "href=\"#" "href=\"#${prefix}" svg "${svg}")
  set(${out_var} "<g transform=\"translate(${x} ${y}) scale(${scale})\">${svg}</g>" PARENT_SCOPE)
endfunction()

icon_piece(${ART}/fish/fish_04_0.svg fish_ 36 150 2.1 fish)
icon_piece(${ART}/fx/star_0.svg star_ 318 18 1.8 star)

file(WRITE ${OUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\
<defs><linearGradient id=\"water\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"16\" x2=\"0\" y2=\"496\">\
<stop offset=\"0\" stop-color=\"#7fe0f5\"/><stop offset=\"0.6\" stop-color=\"#1f9bd6\"/>\
<stop offset=\"1\" stop-color=\"#0c5e9c\"/></linearGradient>\
<linearGradient id=\"sand\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"400\" x2=\"0\" y2=\"496\">\
<stop offset=\"0\" stop-color=\"#f4dba0\"/><stop offset=\"1\" stop-color=\"#d9b36a\"/></linearGradient></defs>\
<rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"96\" ry=\"96\" fill=\"url(#water)\"/>\
<path d=\"M16 420Q136 388 256 410T496 404V400L496 400V400Q496 496 400 496H112Q16 496 16 400Z\" fill=\"url(#sand)\"/>\
<rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"96\" ry=\"96\" fill=\"none\" stroke=\"#14234a\" stroke-width=\"12\"/>\
${fish}${star}</svg>\n")
