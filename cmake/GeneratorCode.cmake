# The fingerprint of the code that draws the pictures and makes the sounds,
# worked out at every build (not only at configure time), so an edit to a
# generator changes it and the baked content is made again. The list of files
# and the compiler settings are written at configure time; the hashing runs
# as a build step and rewrites the header only when the fingerprint changes.
function(wobble_generator_code target)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/content/art/*.cpp ${CMAKE_SOURCE_DIR}/content/art/*.h
    ${CMAKE_SOURCE_DIR}/content/audio/*.cpp ${CMAKE_SOURCE_DIR}/content/audio/*.h
    ${CMAKE_SOURCE_DIR}/content/baked/*.cpp ${CMAKE_SOURCE_DIR}/content/baked/*.h
    ${CMAKE_SOURCE_DIR}/content/CatalogueRarities.*
    ${CMAKE_SOURCE_DIR}/engine/gfx/Bitmap.* ${CMAKE_SOURCE_DIR}/engine/gfx/Png.* ${CMAKE_SOURCE_DIR}/engine/gfx/Sprite.*
    ${CMAKE_SOURCE_DIR}/engine/audio/AudioClip.* ${CMAKE_SOURCE_DIR}/engine/audio/WavFile.*
    ${CMAKE_SOURCE_DIR}/engine/core/ContentHash.*)
  list(SORT files)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  set(list "compiler ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}\n")
  string(APPEND list "flags ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}\n")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    string(APPEND list "file ${rel}\n")
  endforeach()
  set(listFile ${CMAKE_BINARY_DIR}/generated/generator-code-files.txt)
  file(CONFIGURE OUTPUT ${listFile} CONTENT "${list}")
  set(out ${CMAKE_BINARY_DIR}/generated/content/baked/GeneratorCode.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DLIST=${listFile} -DROOT=${CMAKE_SOURCE_DIR} -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/GeneratorCodeKey.cmake
    DEPENDS ${files} ${listFile} ${CMAKE_SOURCE_DIR}/cmake/GeneratorCodeKey.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
