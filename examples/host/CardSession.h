// The host code that README.md's "Embedding the framework" shows: what a host application writes
// to show the card screen. The tests build it and run it as a host, and with README's `main`.

// README: begin
#pragma once

#include "ui/controllers/ViewController.h"

#include <memory>
#include <string>

/// What the card issuer's back end hands the app for one card session.
struct CardSession {
    std::string appPrivateKeyHex;    // raw X9.63, 04||X||Y||K
    std::string servicePublicHex;    // raw X9.63, 04||X||Y
    std::string serviceUrlWithToken; // https://.../card?sid=..|<token>
    std::string serviceHost;         // https://cards.example.com, where the secure link goes
};

/// Fills the framework's shared entry object for `session`.
void configureFramework(const CardSession& session);

/// Shows the framework's card screen over `from`.
void showCard(const std::shared_ptr<ui::ViewController>& from, const CardSession& session);
// README: end
