# Assembles boot programs with NASM into flat binaries, and embeds the three boot sector templates in a
# library as generated C++ arrays.
include_guard(GLOBAL)

find_program(DUVO_NASM nasm)
if(NOT DUVO_NASM)
    message(FATAL_ERROR "NASM was not found. The boot sector templates are assembled with it at build "
                        "time: install the nasm package (scripts/install-deps does).")
endif()

set(DUVO_BOOT_PROGRAM_DIR ${CMAKE_CURRENT_LIST_DIR})

# duvo_assemble(<output> <source> [DEFINES NAME=value...] [DEPENDS file...])
# Assembles one program into a flat binary. Include files are looked up beside the source.
function(duvo_assemble output source)
    cmake_parse_arguments(ARG "" "" "DEFINES;DEPENDS" ${ARGN})
    list(TRANSFORM ARG_DEFINES PREPEND -D OUTPUT_VARIABLE defineOptions)
    get_filename_component(sourceDir ${source} DIRECTORY)
    get_filename_component(outputDir ${output} DIRECTORY)
    get_filename_component(outputName ${output} NAME)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outputDir}
        COMMAND ${DUVO_NASM} -f bin -w+error -I ${sourceDir}/ ${defineOptions} -o ${output} ${source}
        DEPENDS ${source} ${ARG_DEPENDS}
        COMMENT "Assembling ${outputName}"
        VERBATIM)
endfunction()

# duvo_add_boot_templates(<target>)
# Adds BOOT_BIN, BOOT7_BIN and CBOOT_BIN to the target as the arrays declared in
# disk_formats/boot_template_images.h.
function(duvo_add_boot_templates target)
    set(programs boot_bin boot7_bin cboot_bin)
    set(symbols kBootBinImage kBoot7BinImage kCBootBinImage)
    foreach(program symbol IN ZIP_LISTS programs symbols)
        set(image ${CMAKE_CURRENT_BINARY_DIR}/boot/${program}.bin)
        set(generated ${CMAKE_CURRENT_BINARY_DIR}/boot/${program}_image.cpp)
        duvo_assemble(${image} ${DUVO_BOOT_PROGRAM_DIR}/${program}.asm
            DEPENDS ${DUVO_BOOT_PROGRAM_DIR}/boot_sector_fields.inc)
        add_custom_command(
            OUTPUT ${generated}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${image} -DOUTPUT=${generated} -DSYMBOL=${symbol} -DSIZE=512
                    -P ${DUVO_BOOT_PROGRAM_DIR}/embed_image.cmake
            DEPENDS ${image} ${DUVO_BOOT_PROGRAM_DIR}/embed_image.cmake
            COMMENT "Embedding ${program}.bin"
            VERBATIM)
        target_sources(${target} PRIVATE ${generated})
    endforeach()
endfunction()
