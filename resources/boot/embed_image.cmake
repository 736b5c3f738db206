# Writes a C++ source defining duvo::formats::<SYMBOL>, a std::array holding the bytes of INPUT.
# Run as: cmake -DINPUT=<binary> -DOUTPUT=<.cpp> -DSYMBOL=<name> -DSIZE=<bytes> -P embed_image.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(NOT size EQUAL SIZE)
    message(FATAL_ERROR "${INPUT} holds ${size} bytes; it must hold exactly ${SIZE}")
endif()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f], ){12})" "\\1\n    " bytes "${bytes}")
string(REGEX REPLACE " +\n" "\n" bytes "${bytes}")
string(STRIP "${bytes}" bytes)
get_filename_component(inputName ${INPUT} NAME)

file(WRITE ${OUTPUT}
"// Generated at build time from ${inputName}; do not edit.
#include \"formats/boot_template_images.h\"

namespace duvo::formats {

const std::array<std::uint8_t, ${SIZE}> ${SYMBOL} = {
    ${bytes}
};

}  // namespace duvo::formats
")
