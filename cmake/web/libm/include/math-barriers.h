/* Provided by glibc-compat.h. */
#pragma once
