# nlohmann-json for the MinGW cross builds, from Debian's header-only package. Its package config puts
# /usr/include on the include path, where the host's C headers would then shadow MinGW's: its headers and
# config get a prefix of their own in the build folder.
set(kc_json_prefix ${CMAKE_BINARY_DIR}/mingw-nlohmann-json)
file(COPY /usr/include/nlohmann DESTINATION ${kc_json_prefix}/include)
file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${kc_json_prefix}/share/cmake)
set(nlohmann_json_DIR ${kc_json_prefix}/share/cmake/nlohmann_json CACHE PATH "" FORCE)
