#pragma once
// One plain object per type T, made by T's parameterless constructor on first use.
namespace Vantic {

template <class T>
class Singleton {
 public:
  /// The one instance of T.
  static T& GetInstance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
};

}  // namespace Vantic
