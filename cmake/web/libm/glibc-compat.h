/* What glibc's single-precision math sources expect of glibc's own build, for compiling them alone
   into the browser build (see CMakeLists.txt beside this file). Included before every source. */
#pragma once
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#define attribute_hidden
#define __glibc_likely(x) __builtin_expect(!!(x), 1)
#define __glibc_unlikely(x) __builtin_expect(!!(x), 0)
#define __set_errno(e) (errno = (e))

#define GET_FLOAT_WORD(i, d) do { float f_ = (d); uint32_t w_; memcpy(&w_, &f_, 4); (i) = w_; } while (0)
#define SET_FLOAT_WORD(d, i) do { uint32_t w_ = (uint32_t)(i); float f_; memcpy(&f_, &w_, 4); (d) = f_; } while (0)

#define math_opt_barrier(x) ({ __typeof(x) v_ = (x); __asm__("" : "+r"(v_)); v_; })
#define math_force_eval(x) do { __typeof(x) v_ = (x); __asm__ volatile("" : : "r"(v_)); } while (0)
#define math_narrow_eval(x) (x)
#define math_check_force_underflow(x) do { if (fabsf(x) < FLT_MIN) { float t_ = (x) * (x); math_force_eval(t_); } } while (0)

#define libm_alias_float(from, to)
#define libm_alias_float_other(from, to)
#define libm_alias_finite(from, to)
#define strong_alias(from, to)
#define versioned_symbol(lib, local, symbol, version)
#define LIBM_SVID_COMPAT 0
static inline int vantrel_issignaling(float x) {
    uint32_t u;
    memcpy(&u, &x, 4);
    return (u & 0x7fffffffu) > 0x7f800000u && !(u & 0x00400000u);
}
#define issignaling(x) vantrel_issignaling(x)
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0

/* The public names, taken by the sources' internal ones; the error helpers get names of their own. */
#define __sinf sinf
#define __cosf cosf
#define __sincosf sincosf
#define __tanf tanf
#define __atanf atanf
#define __hypotf hypotf
#define __ieee754_acosf acosf
#define __ieee754_asinf asinf
#define __ieee754_atan2f atan2f
#define __kernel_tanf vantrel_kernel_tanf
#define __sincosf_table vantrel_sincosf_table
#define __inv_pio4 vantrel_inv_pio4
#define __math_invalidf vantrel_math_invalidf
#define __math_oflowf vantrel_math_oflowf
#define __math_uflowf vantrel_math_uflowf
#define __math_may_uflowf vantrel_math_may_uflowf
#define __math_divzerof vantrel_math_divzerof
#define __math_invalid vantrel_math_invalid
#define __math_check_oflowf vantrel_math_check_oflowf
#define __math_check_uflowf vantrel_math_check_uflowf

/* glibc's math_private.h declares these. */
float vantrel_kernel_tanf(float x, float y, int iy);
