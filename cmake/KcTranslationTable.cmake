# Writes the C++ table of translations that kalvorne-cli links (cli/translation_table.h) from Qt's
# translation sources, so that the Qt-free program and the window read the same texts. Run as a script:
#   cmake -DOUTPUT=table.cpp -DCONTEXTS=Cli,HandOff,Model,Device,Platform -DTS_FILES=a_de.ts,b_fr.ts -P KcTranslationTable.cmake
# A message without a finished translation is left out: the program shows its English source then.
cmake_minimum_required(VERSION 3.25)

# The UTF-8 bytes of one code point.
function(kc_utf8 code out)
    if(code LESS 128)
        string(ASCII ${code} bytes)
    elseif(code LESS 2048)
        math(EXPR b1 "192 + (${code} >> 6)")
        math(EXPR b2 "128 + (${code} & 63)")
        string(ASCII ${b1} ${b2} bytes)
    elseif(code LESS 65536)
        math(EXPR b1 "224 + (${code} >> 12)")
        math(EXPR b2 "128 + ((${code} >> 6) & 63)")
        math(EXPR b3 "128 + (${code} & 63)")
        string(ASCII ${b1} ${b2} ${b3} bytes)
    else()
        math(EXPR b1 "240 + (${code} >> 18)")
        math(EXPR b2 "128 + ((${code} >> 12) & 63)")
        math(EXPR b3 "128 + ((${code} >> 6) & 63)")
        math(EXPR b4 "128 + (${code} & 63)")
        string(ASCII ${b1} ${b2} ${b3} ${b4} bytes)
    endif()
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

function(kc_unescape_xml text out)
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    # Numeric references, which lupdate writes for the no-break spaces, as UTF-8.
    while(text MATCHES "&#x([0-9a-fA-F]+);")
        set(ref "${CMAKE_MATCH_0}")
        math(EXPR code "0x${CMAKE_MATCH_1}")
        kc_utf8("${code}" char)
        string(REPLACE "${ref}" "${char}" text "${text}")
    endwhile()
    string(REPLACE "&amp;" "&" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Takes the first <tag …>…</tag> out of the text in the variable named `text_var`: the element, from its
# opening tag up to its closing tag, goes to `out` (empty when there is none left), and the text after the
# closing tag stays in `text_var`.
function(kc_take_element text_var tag out)
    set(text "${${text_var}}")
    string(FIND "${text}" "<${tag}" start)
    if(start EQUAL -1)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "</${tag}>" end)
    string(SUBSTRING "${text}" 0 ${end} element)
    string(LENGTH "</${tag}>" closing)
    math(EXPR after "${end} + ${closing}")
    string(SUBSTRING "${text}" ${after} -1 text)
    set(${out} "${element}" PARENT_SCOPE)
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# A raw string literal whose delimiter no translation holds.
function(kc_cpp_literal text out)
    string(FIND "${text}" ")kc\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "A translation holds the table's delimiter: ${text}")
    endif()
    set(${out} "R\"kc(${text})kc\"" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" CONTEXTS "${CONTEXTS}")
string(REPLACE "," ";" TS_FILES "${TS_FILES}")
set(entries "")
foreach(ts ${TS_FILES})
    get_filename_component(name "${ts}" NAME_WE)
    string(REGEX REPLACE "^.*_" "" language "${name}")
    file(READ "${ts}" xml)
    # Walk the contexts and their messages by position: texts may hold any character but "<".
    set(rest "${xml}")
    while(TRUE)
        kc_take_element(rest context context)
        if(context STREQUAL "")
            break()
        endif()
        string(REGEX MATCH "<name>([^<]*)</name>" ignored "${context}")
        set(context_name "${CMAKE_MATCH_1}")
        if(NOT context_name IN_LIST CONTEXTS)
            continue()
        endif()
        while(TRUE)
            kc_take_element(context message msg)
            if(msg STREQUAL "")
                break()
            endif()
            if(NOT msg MATCHES "<source>([^<]*)</source>")
                continue()
            endif()
            set(source "${CMAKE_MATCH_1}")
            if(NOT msg MATCHES "<translation>([^<]+)</translation>")
                continue() # unfinished, vanished or obsolete
            endif()
            set(translation "${CMAKE_MATCH_1}")
            kc_unescape_xml("${source}" source)
            kc_unescape_xml("${translation}" translation)
            kc_cpp_literal("${source}" source)
            kc_cpp_literal("${translation}" translation)
            string(APPEND entries "    {\"${language}\", \"${context_name}\",\n     ${source},\n     ${translation}},\n")
        endwhile()
    endwhile()
endforeach()

set(content "// Made by cmake/KcTranslationTable.cmake from the translation sources; do not edit.
#include \"cli/translation_table.h\"

namespace kc::cli {

namespace {

constexpr TranslationEntry kEntries[] = {
${entries}    {\"\", \"\", \"\", \"\"},
};

} // namespace

std::span<const TranslationEntry> translationTable() {
    return std::span(kEntries).first(std::size(kEntries) - 1);
}

} // namespace kc::cli
")
# Written only when it changed, so that an unchanged table compiles nothing again.
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
