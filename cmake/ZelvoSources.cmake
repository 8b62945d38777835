# Sources are grouped by layer inside each subsystem folder:
#   src/<subsystem>/kernels/  plain C++ (layer 1)
#   src/<subsystem>/model/    model and formats, QtCore and QtGui only (layer 2)
#   src/<subsystem>/widgets/  windows and dialogs (layer 3)
# A new file is picked up by re-running the build; no list to keep in step by hand.
function(zelvo_glob out layer)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/*/${layer}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/*/${layer}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
