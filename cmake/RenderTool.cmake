# The program that photographs the editor of each edition for the documentation
# (tools/render-editor.sh). Built with the tests so that it keeps compiling.
add_executable(tavrin_render
    ${PROJECT_SOURCE_DIR}/tools/render/RenderEditor.cpp
    ${PROJECT_SOURCE_DIR}/tests/common/WindowManagerAtoms.cpp)
tavrin_link_shared_code(tavrin_render)
target_include_directories(tavrin_render PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(tavrin_render PRIVATE X11)
