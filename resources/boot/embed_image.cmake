# Writes a C++ source defining duvo::disk_formats::<SYMBOL>, a std::array holding the bytes of INPUT.
# Run as: cmake -DINPUT=<binary> -DOUTPUT=<.cpp> -DSYMBOL=<name> -DSIZE=<bytes> -P embed_image.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(NOT size EQUAL SIZE)
    message(FATAL_ERROR "${INPUT} holds ${size} bytes; it must hold exactly ${SIZE}")
endif()

# Sixteen bytes a line.
set(bytes "")
math(EXPR last "${size} - 1")
foreach(offset RANGE 0 ${last} 16)
    math(EXPR digit "${offset} * 2")
    string(SUBSTRING "${hex}" ${digit} 32 line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
    string(STRIP "${line}" line)
    string(APPEND bytes "    ${line}\n")
endforeach()
get_filename_component(inputName ${INPUT} NAME)

file(WRITE ${OUTPUT}
"// Generated at build time from ${inputName}; do not edit.
#include \"disk_formats/boot_template_images.h\"

namespace duvo::disk_formats {

const std::array<std::uint8_t, ${SIZE}> ${SYMBOL} = {
${bytes}};

}  // namespace duvo::disk_formats
")
