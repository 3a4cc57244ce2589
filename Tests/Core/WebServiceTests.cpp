/*
 * Runs the HTTP thread and the update check built on it against a small server on the loopback
 * address. The server is given a response for each path, and afterwards tells the tests which
 * request it received last or how many. Thread results come back through callbacks on another
 * thread, so every test waits on an event with a time limit instead of reading at once. The update
 * tests go through the engine's application settings, where the server address must be stored
 * before a check starts.
 */
#include "Core/WebService.h"
#include "Support/LoopbackHttpServer.h"

#include <Engine/engine.h>
#include <gtest/gtest.h>

#include <mutex>

using namespace Orvantis;
using halden::test::LoopbackHttpServer;

namespace
{

/** What one HttpThread handed back, waited for from the test's thread. */
struct HttpOutcome
{
    // Guards the two results while a callback writes them. Exactly one of them should be set after
    // a request: the value on success, the status on failure.
    std::mutex lock;
    std::optional<juce::var> value;
    std::optional<int> failure;
    juce::WaitableEvent done;
};

// Blocks until the request has reported and its thread has ended, so the caller can then read the
// outcome without taking the lock. The callbacks keep a reference to the outcome, which therefore
// has to outlive the thread. Leaving the body out produces a GET, while a body that isn't empty
// produces a POST.
void runRequest(HttpOutcome& outcome, const juce::String& url, const juce::String& body = {})
{
    HttpThread thread(url, body);
    thread.onSuccess = [&outcome](const juce::var& value)
    {
        std::lock_guard<std::mutex> guard(outcome.lock);
        outcome.value = value;
        outcome.done.signal();
    };
    thread.onFailure = [&outcome](int status)
    {
        std::lock_guard<std::mutex> guard(outcome.lock);
        outcome.failure = status;
        outcome.done.signal();
    };
    thread.startThread();
    // A failed ASSERT leaves only this helper, not the test that called it. The caller's own
    // checks on the outcome still run, and fail because neither result was set.
    ASSERT_TRUE(outcome.done.wait(10000));
    ASSERT_TRUE(thread.waitForThreadToExit(10000));
}


TEST(HttpThread, HandsOverParsedJsonOrAVoidValue)
{
    LoopbackHttpServer server;
    struct Case
    {
        const char* path;
        juce::String body;
        bool isObject, isArray;
    };
    // Every case is served with status 200, so even unusable text counts as a success and arrives
    // as a void value. Leading blanks and a byte order mark are skipped before parsing. A bare 42
    // is valid JSON, yet it becomes void because only objects and arrays are handed over. The last
    // case nests 100000 arrays and must come back as void too.
    const Case cases[] = {
        {"/object", R"json(  {"a": 1})json", true, false},
        {"/bom", juce::String::fromUTF8("\xef\xbb\xbf{\"a\": 1}"), true, false},
        {"/array", "[]", false, true},
        {"/empty", "", false, false},
        {"/scalar", "42", false, false},
        {"/broken", R"json({"a": )json", false, false},
        {"/deep", juce::String::repeatedString("[", 100000) + juce::String::repeatedString("]", 100000), false, false},
    };

    for (auto& c : cases)
        server.setResponse(c.path, 200, c.body);

    for (auto& c : cases)
    {
        HttpOutcome outcome;
        testing::internal::CaptureStderr(); // the received text is logged; keep the deep one out of sight
        runRequest(outcome, server.getBaseUrl() + c.path);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(outcome.value.has_value()) << c.path;
        EXPECT_FALSE(outcome.failure.has_value()) << c.path;
        EXPECT_EQ(outcome.value->getDynamicObject() != nullptr, c.isObject) << c.path;
        EXPECT_EQ(outcome.value->isArray(), c.isArray) << c.path;
        EXPECT_EQ(outcome.value->isVoid(), !c.isObject && !c.isArray) << c.path;
    }

    // Looks at the last case only, since the server is asked for its most recent request.
    EXPECT_EQ(server.getLastRequest().method, "GET");
    EXPECT_TRUE(server.getLastRequest().headers.containsIgnoreCase("Content-Type: application/json"));
}

TEST(HttpThread, ReportsStatusesConnectionFailuresAndOversizedBodies)
{
    LoopbackHttpServer server;
    server.setResponse("/gone", 410, "{}");

    LoopbackHttpServer::Response huge;
    // One byte over the limit is the smallest body that has to be refused.
    huge.body.setSize((size_t) HttpThread::maxBodySize + 1);
    huge.body.fillWith('7');
    server.setResponse("/huge", huge);
    // Without a Content-Length header the size can't be known in advance, so the limit has to hold
    // while the body is being read as well.
    huge.sendContentLength = false;
    server.setResponse("/huge-unannounced", huge);

    // Binding to port 0 lets the system pick a free port. Once the socket is closed nothing
    // listens there, so connecting to that address fails.
    juce::StreamingSocket closedPort;
    ASSERT_TRUE(closedPort.createListener(0, "127.0.0.1"));
    auto unusedUrl = "http://127.0.0.1:" + juce::String(closedPort.getBoundPort()) + "/";
    closedPort.close();

    struct Case
    {
        juce::String url;
        int failure;
    };
    // An HTTP error is reported with its own status, and a request that yields no usable response
    // with -1. No response was set for the first path, which the server answers with 404.
    const Case cases[] = {
        {server.getBaseUrl() + "/missing", 404},
        {server.getBaseUrl() + "/gone", 410},
        {server.getBaseUrl() + "/huge", -1},
        {server.getBaseUrl() + "/huge-unannounced", -1},
        {unusedUrl, -1},
    };

    for (auto& c : cases)
    {
        HttpOutcome outcome;
        testing::internal::CaptureStderr();
        runRequest(outcome, c.url);
        auto printed = testing::internal::GetCapturedStderr();

        // Comparing optionals also catches the case where no failure was reported, because an
        // empty optional never equals a number.
        EXPECT_EQ(outcome.failure, std::optional<int>(c.failure)) << c.url;
        EXPECT_FALSE(outcome.value.has_value()) << c.url;

        if (c.failure == 404)
        {
            EXPECT_NE(printed.find("HttpThread: faild\n"), std::string::npos);
        }
    }
}

TEST(HttpThread, PostsItsBodyAndMasksControlCharactersInTheLog)
{
    LoopbackHttpServer server;
    // The text carries raw escape and bell characters, which a terminal would act on if they were
    // printed. The value must still be parsed, while the log shows a question mark in place of the
    // escape, as in "?[31mred".
    server.setResponse("/post", 200, "{\"text\": \"\x1b]0;owned\x07\x1b[31mred\"}");

    HttpOutcome outcome;
    testing::internal::CaptureStderr();
    runRequest(outcome, server.getBaseUrl() + "/post", "{\"question\": \"version?\"}");
    auto printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(server.getLastRequest().method, "POST");
    EXPECT_EQ(server.getLastRequest().body, "{\"question\": \"version?\"}");
    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(printed.find('\x1b'), std::string::npos);
    EXPECT_NE(printed.find("?[31mred"), std::string::npos);
    EXPECT_NE(printed.find("HttpThread: successs\n"), std::string::npos);
}

// Gives each test its own server and engine. The constructor body runs after both members exist,
// and stores the server's address in the settings from which the service takes it.
class WebServiceTest : public testing::Test
{
protected:
    WebServiceTest()
        : engine(std::make_unique<engine::PropertyStorage>("WebServiceTest"), std::make_unique<engine::UIBehaviour>(),
                 std::make_unique<engine::EngineBehaviour>())
    {
        engine.getApplicationSettings().setValue(WebService::UPDATE_SERVER_SETTING, server.getBaseUrl());
    }

    /** Runs one update check; the record, or nothing when no callback came within the time. */
    std::optional<UpdateInformation> check(int waitMs = 10000)
    {
        std::optional<UpdateInformation> received;
        juce::WaitableEvent called;
        {
            // The callback writes to the two locals above, so the service lives in an inner scope
            // and is gone before they are read or destroyed.
            WebService service;
            service.getUpdateInformation(
                [&](const UpdateInformation& info)
                {
                    received = info;
                    called.signal();
                });
            called.wait(waitMs);
        }
        return received;
    }

    void serveDocument(const juce::String& body) { server.setResponse(WebService::UPDATE_DOCUMENT_PATH, 200, body); }

    LoopbackHttpServer server;
    engine::Engine engine;
};

TEST_F(WebServiceTest, FetchesTheDocumentFromTheConfiguredServer)
{
    EXPECT_EQ(juce::String(WebService::DEFAULT_UPDATE_SERVER).substring(0, 8), "https://");

    serveDocument(R"json({"Halden_version1": {"messages": {"English": "Episode tools updated"},
        "mac_software_version_major": 1, "mac_software_version_minor": 2, "mac_software_version_revision": 0,
        "mac_software_url_en": "https://download.zarn.example/halden"}})json");

    auto info = check();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->message, "Episode tools updated");
    // Each part of the version takes one byte: 1, 2 and 0 become 0x01, 0x02 and 0x00, which makes
    // 0x010200. Later versions therefore compare as larger numbers.
    EXPECT_EQ(info->latestVersionNumber, 0x010200);
    EXPECT_GT(info->latestVersionNumber, info->currentVersionNumber);
    EXPECT_EQ(info->downloadUrl, "https://download.zarn.example/halden");

    auto request = server.getLastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, WebService::UPDATE_DOCUMENT_PATH);
}

TEST_F(WebServiceTest, CallsNothingForAnythingButAJsonObject)
{
    // The first body is valid JSON but an array, and the last is an object cut off after its key.
    const juce::String bodies[] = {"[]", "", "<html><script>alert(1)</script></html>", "{\"Halden_version1\": "};

    for (auto& body : bodies)
    {
        serveDocument(body);
        // That nothing is called can only be shown by letting the time run out, so each body costs
        // the full second.
        EXPECT_FALSE(check(1000).has_value()) << body;
    }

    // The body would parse as an object here, so it is the status alone that stops the callback.
    server.setResponse(WebService::UPDATE_DOCUMENT_PATH, 500, "{}");
    EXPECT_FALSE(check(1000).has_value());
}

TEST_F(WebServiceTest, RequestsOnlyWebAddresses)
{
    engine.getApplicationSettings().setValue(WebService::UPDATE_SERVER_SETTING, "file:///etc");
    EXPECT_FALSE(check(500).has_value());
    EXPECT_EQ(server.getNumRequests(), 0);
}

TEST_F(WebServiceTest, DestroyingTheServiceEndsARequestUnderWay)
{
    LoopbackHttpServer::Response silent;
    silent.hang = true;
    server.setResponse(WebService::UPDATE_DOCUMENT_PATH, silent);

    bool called = false;
    auto service = std::make_unique<WebService>();
    service->getUpdateInformation([&called](const UpdateInformation&) { called = true; });
    // Gives the request up to 10 seconds to reach the server. Without this the service could be
    // destroyed before any request was under way, and the test would prove nothing.
    for (int waited = 0; server.getNumRequests() == 0 && waited < 10000; waited += 5)
        juce::Thread::sleep(5);

    // Only the teardown is timed: the server never answers, so a service that waited would hang.
    const auto start = juce::Time::getMillisecondCounter();
    service.reset();
    EXPECT_EQ(server.getNumRequests(), 1);
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 3000u);
    EXPECT_FALSE(called);
}

} // namespace
