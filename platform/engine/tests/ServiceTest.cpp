/*
 * Checks how Service<IGreeter>::Get finds the current provider of an interface. A provider holds a
 * ServiceBinding member, which binds it when it is constructed and unbinds it when it is
 * destroyed, so no test registers anything by hand. The binding belongs to the engine context that
 * was current at construction, and a newer provider in the same context hides the older one until
 * it goes. Get reads the current context, or the engine passed to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace service_test {

using namespace platform;

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual int Id() const = 0;
};

// `binding_` is declared last, so the provider is bound after `id_` is set and unbound before the
// other members go.
class PlainGreeter : public IGreeter {
 public:
  explicit PlainGreeter(int id) : id_(id) {}
  int Id() const override { return id_; }

 private:
  int id_;
  ServiceBinding<IGreeter> binding_{this};
};

// The same binding inside a component: the provider's lifetime is then that of its GameObject, not
// of a local variable or a smart pointer.
class GreeterComponent : public Component, public IGreeter {
 public:
  int Id() const override { return 7; }

 private:
  ServiceBinding<IGreeter> binding_{this};
};

}  // namespace service_test
using namespace service_test;  // the code below reads the helpers above

TEST(ServiceTest, NoProviderReadsNull) {
  Engine engine(EngineOptions{"a", true, -1});
  EngineScope scope(engine);
  EXPECT_EQ(Service<IGreeter>::Get(), nullptr);
}

TEST(ServiceTest, ProviderBoundForItsLifetime) {
  Engine engine(EngineOptions{"a", true, -1});
  EngineScope scope(engine);
  {
    PlainGreeter greeter(1);
    ASSERT_NE(Service<IGreeter>::Get(), nullptr);
    EXPECT_EQ(Service<IGreeter>::Get()->Id(), 1);
  }
  EXPECT_EQ(Service<IGreeter>::Get(), nullptr);
}

TEST(ServiceTest, ScopedProviderPutsBackThePreviousOne) {
  Engine engine(EngineOptions{"a", true, -1});
  EngineScope scope(engine);
  // Stays alive through the inner block, so there is a provider to go back to when the fake one
  // ends.
  PlainGreeter real(1);
  {
    PlainGreeter fake(2);
    EXPECT_EQ(Service<IGreeter>::Get()->Id(), 2);
  }
  EXPECT_EQ(Service<IGreeter>::Get()->Id(), 1);
}

TEST(ServiceTest, ADisplacedProviderThatGoesFirstIsNotRestored) {
  Engine engine(EngineOptions{"a", true, -1});
  EngineScope scope(engine);
  // Held by pointers so that they can be destroyed oldest first, an order that plain locals cannot
  // have.
  auto first = std::make_unique<PlainGreeter>(1);
  auto second = std::make_unique<PlainGreeter>(2);
  first.reset();  // not current: nothing changes
  EXPECT_EQ(Service<IGreeter>::Get()->Id(), 2);
  second.reset();  // would put back the first, which is gone
  EXPECT_EQ(Service<IGreeter>::Get(), nullptr);
}

TEST(ServiceTest, EachContextSeesOnlyItsOwnProviders) {
  Engine server(EngineOptions{"server", true, -1});
  Engine client(EngineOptions{"client", true, -1});
  // Declared outside the scopes below, so that each provider outlives the scope it was bound in.
  std::unique_ptr<PlainGreeter> serverGreeter, clientGreeter;
  {
    EngineScope scope(server);
    serverGreeter = std::make_unique<PlainGreeter>(10);
  }
  {
    EngineScope scope(client);
    EXPECT_EQ(Service<IGreeter>::Get(), nullptr);
    clientGreeter = std::make_unique<PlainGreeter>(20);
    EXPECT_EQ(Service<IGreeter>::Get()->Id(), 20);
  }
  {
    EngineScope scope(server);
    EXPECT_EQ(Service<IGreeter>::Get()->Id(), 10);
  }
  // No scope is open here: the engine passed in names the context to read.
  EXPECT_EQ(Service<IGreeter>::Get(client)->Id(), 20);
  // Unbinding happens in the provider's own context, whichever context runs now.
  {
    EngineScope scope(server);
    // The client's provider goes while the server is current; the server still answers 10, and the
    // client reads null afterwards.
    clientGreeter.reset();
    EXPECT_EQ(Service<IGreeter>::Get()->Id(), 10);
  }
  EXPECT_EQ(Service<IGreeter>::Get(client), nullptr);
  serverGreeter.reset();
  EXPECT_EQ(Service<IGreeter>::Get(server), nullptr);
}

TEST(ServiceTest, DestroyedComponentReadsNull) {
  Engine engine(EngineOptions{"a", true, -1});
  EngineScope scope(engine);
  GameObject* go = GameObject::Create("Greeter");
  go->AddComponent<GreeterComponent>();
  ASSERT_NE(Service<IGreeter>::Get(), nullptr);
  EXPECT_EQ(Service<IGreeter>::Get()->Id(), 7);
  platform::Destroy(go);
  // The lookup is checked after a tick, by which time the destroyed object and its binding must be
  // gone.
  engine.Tick(0.016f);
  EXPECT_EQ(Service<IGreeter>::Get(), nullptr);
}

TEST(ServiceTest, ProviderOutlivingItsContextIsHarmless) {
  // Declared before the block, so it outlives the engine made inside. At the block's end the scope
  // closes first, then the engine is destroyed.
  std::unique_ptr<PlainGreeter> greeter;
  {
    Engine engine(EngineOptions{"short", true, -1});
    EngineScope scope(engine);
    greeter = std::make_unique<PlainGreeter>(3);
  }
  greeter.reset();  // its context is gone: nothing to unbind
  // There is no value to compare: the test passes if the reset above returns normally.
  SUCCEED();
}
