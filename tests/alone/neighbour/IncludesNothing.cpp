// `fixture::Card` is declared only through the include of a file before it in the batch.
int thirdNumber(const fixture::Card& card) {
    return card.number + 2;
}
