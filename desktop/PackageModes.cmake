# Run by cpack on the staged files before it packs them: folders and
# programs 0755, everything else 0644, as installed files must be for every
# user to read them. A builder's umask 077 would otherwise leave the
# package's folders (the icon theme's among them) open to root alone.
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
    RESULT_VARIABLE tavrolin_chmod)
if(NOT tavrolin_chmod EQUAL 0)
    message(FATAL_ERROR "Cannot set the modes of the staged files in "
        "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
