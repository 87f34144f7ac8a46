// Preprocessor helpers for code generated from the host command list: with
// the element macros defined to give tuples
//   (kind, bytes, parameter type, address-of for a value, size check),
// HC_EACH applies a macro to every element of a row with its index.
#pragma once

#define HC_CALL(macro, args) macro args
#define HC_UNPACK(...) __VA_ARGS__
#define HC_COMMA() ,
#define HC_SEMI() ;

// Element as a tuple, for a row's stubs and tests.
#define HC_TUPLE_V(bytes, type) (RPC_ATTR_VALUE, bytes, type, &, (hc_value_fits<type, bytes>()))
#define HC_TUPLE_S(bytes, type) (RPC_ATTR_STRING, bytes, type*, , (hc_buffer_fits<type, bytes>()))
#define HC_TUPLE_P(bytes, type) (RPC_ATTR_POINTER, bytes, type*, , (hc_pointee_fits<type, bytes>()))

// HC_APPLY(M, i, e) calls M(i, kind, bytes, type, addr, check) for tuple e.
#define HC_APPLY(M, i, e) HC_CALL(M, (i, HC_UNPACK e))

#define HC_CAT(a, b) HC_CAT_(a, b)
#define HC_CAT_(a, b) a##b
#define HC_COUNT(...)                                                                           \
  HC_COUNT_(__VA_ARGS__, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, \
            14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define HC_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                  _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, n, \
                  ...)                                                                          \
  n

// Applies M(i, kind, bytes, type, addr, check) to every element tuple,
// separated by SEP(). i counts down: the first element has the row's element
// count, the last 1.
#define HC_EACH(M, SEP, ...) HC_CAT(HC_EACH_, HC_COUNT(__VA_ARGS__))(M, SEP, __VA_ARGS__)
#define HC_EACH_1(M, SEP, e) HC_APPLY(M, 1, e)
#define HC_EACH_2(M, SEP, e, ...) HC_APPLY(M, 2, e) SEP() HC_EACH_1(M, SEP, __VA_ARGS__)
#define HC_EACH_3(M, SEP, e, ...) HC_APPLY(M, 3, e) SEP() HC_EACH_2(M, SEP, __VA_ARGS__)
#define HC_EACH_4(M, SEP, e, ...) HC_APPLY(M, 4, e) SEP() HC_EACH_3(M, SEP, __VA_ARGS__)
#define HC_EACH_5(M, SEP, e, ...) HC_APPLY(M, 5, e) SEP() HC_EACH_4(M, SEP, __VA_ARGS__)
#define HC_EACH_6(M, SEP, e, ...) HC_APPLY(M, 6, e) SEP() HC_EACH_5(M, SEP, __VA_ARGS__)
#define HC_EACH_7(M, SEP, e, ...) HC_APPLY(M, 7, e) SEP() HC_EACH_6(M, SEP, __VA_ARGS__)
#define HC_EACH_8(M, SEP, e, ...) HC_APPLY(M, 8, e) SEP() HC_EACH_7(M, SEP, __VA_ARGS__)
#define HC_EACH_9(M, SEP, e, ...) HC_APPLY(M, 9, e) SEP() HC_EACH_8(M, SEP, __VA_ARGS__)
#define HC_EACH_10(M, SEP, e, ...) HC_APPLY(M, 10, e) SEP() HC_EACH_9(M, SEP, __VA_ARGS__)
#define HC_EACH_11(M, SEP, e, ...) HC_APPLY(M, 11, e) SEP() HC_EACH_10(M, SEP, __VA_ARGS__)
#define HC_EACH_12(M, SEP, e, ...) HC_APPLY(M, 12, e) SEP() HC_EACH_11(M, SEP, __VA_ARGS__)
#define HC_EACH_13(M, SEP, e, ...) HC_APPLY(M, 13, e) SEP() HC_EACH_12(M, SEP, __VA_ARGS__)
#define HC_EACH_14(M, SEP, e, ...) HC_APPLY(M, 14, e) SEP() HC_EACH_13(M, SEP, __VA_ARGS__)
#define HC_EACH_15(M, SEP, e, ...) HC_APPLY(M, 15, e) SEP() HC_EACH_14(M, SEP, __VA_ARGS__)
#define HC_EACH_16(M, SEP, e, ...) HC_APPLY(M, 16, e) SEP() HC_EACH_15(M, SEP, __VA_ARGS__)
#define HC_EACH_17(M, SEP, e, ...) HC_APPLY(M, 17, e) SEP() HC_EACH_16(M, SEP, __VA_ARGS__)
#define HC_EACH_18(M, SEP, e, ...) HC_APPLY(M, 18, e) SEP() HC_EACH_17(M, SEP, __VA_ARGS__)
#define HC_EACH_19(M, SEP, e, ...) HC_APPLY(M, 19, e) SEP() HC_EACH_18(M, SEP, __VA_ARGS__)
#define HC_EACH_20(M, SEP, e, ...) HC_APPLY(M, 20, e) SEP() HC_EACH_19(M, SEP, __VA_ARGS__)
#define HC_EACH_21(M, SEP, e, ...) HC_APPLY(M, 21, e) SEP() HC_EACH_20(M, SEP, __VA_ARGS__)
#define HC_EACH_22(M, SEP, e, ...) HC_APPLY(M, 22, e) SEP() HC_EACH_21(M, SEP, __VA_ARGS__)
#define HC_EACH_23(M, SEP, e, ...) HC_APPLY(M, 23, e) SEP() HC_EACH_22(M, SEP, __VA_ARGS__)
#define HC_EACH_24(M, SEP, e, ...) HC_APPLY(M, 24, e) SEP() HC_EACH_23(M, SEP, __VA_ARGS__)
#define HC_EACH_25(M, SEP, e, ...) HC_APPLY(M, 25, e) SEP() HC_EACH_24(M, SEP, __VA_ARGS__)
#define HC_EACH_26(M, SEP, e, ...) HC_APPLY(M, 26, e) SEP() HC_EACH_25(M, SEP, __VA_ARGS__)
#define HC_EACH_27(M, SEP, e, ...) HC_APPLY(M, 27, e) SEP() HC_EACH_26(M, SEP, __VA_ARGS__)
#define HC_EACH_28(M, SEP, e, ...) HC_APPLY(M, 28, e) SEP() HC_EACH_27(M, SEP, __VA_ARGS__)
#define HC_EACH_29(M, SEP, e, ...) HC_APPLY(M, 29, e) SEP() HC_EACH_28(M, SEP, __VA_ARGS__)
#define HC_EACH_30(M, SEP, e, ...) HC_APPLY(M, 30, e) SEP() HC_EACH_29(M, SEP, __VA_ARGS__)
#define HC_EACH_31(M, SEP, e, ...) HC_APPLY(M, 31, e) SEP() HC_EACH_30(M, SEP, __VA_ARGS__)
#define HC_EACH_32(M, SEP, e, ...) HC_APPLY(M, 32, e) SEP() HC_EACH_31(M, SEP, __VA_ARGS__)

#include <cstddef>
#include <type_traits>

// Compile-time checks of a row's C types against its byte counts.
template <typename T, typename = void>
struct hc_is_complete : std::false_type {};
template <typename T>
struct hc_is_complete<T, decltype(void(sizeof(T)))> : std::true_type {};

template <typename T, int Bytes>
constexpr bool hc_value_fits() {
  return sizeof(T) == static_cast<std::size_t>(Bytes);
}

// A pointer to one record: its size when it is known here.
template <typename T, int Bytes>
constexpr bool hc_pointee_fits() {
  if constexpr (std::is_void<T>::value || !hc_is_complete<T>::value) {
    return Bytes > 0;
  } else {
    return sizeof(T) == static_cast<std::size_t>(Bytes);
  }
}

// A buffer: a whole number of its items.
template <typename T, int Bytes>
constexpr bool hc_buffer_fits() {
  if constexpr (std::is_void<T>::value || !hc_is_complete<T>::value) {
    return Bytes > 0;
  } else {
    return Bytes > 0 && static_cast<std::size_t>(Bytes) % sizeof(T) == 0;
  }
}
