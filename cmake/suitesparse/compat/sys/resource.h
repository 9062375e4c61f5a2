/* METIS's GKlib includes <sys/resource.h> on every system but Microsoft's
   compiler and uses nothing of it; MinGW-w64 has no such header. */
#pragma once
