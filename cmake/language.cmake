# The C++ the project is written in and the warnings its code is kept clean of,
# for each of its CMake projects: the program with its tests and benchmarks,
# and the fuzz build. GLib/GTK headers come in as system headers (pkg-config's
# imported targets mark them so), which keeps their deprecation noise out.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CORVANTILE_WARNINGS -Wall -Wextra)
add_compile_options(${CORVANTILE_WARNINGS})
